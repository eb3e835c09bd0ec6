/*
 * Shows the main window through its placement helper and switches it between full screen and
 * normal; a null window is ignored.
 */
#include "main_window.h"

#include "game_services.h"
#include "window_placement.h"

#include <QQmlEngine>

void MainWindow::restoreAndShow(QWindow* window)
{
    if (!window)
        return;
    // The helper is a child of the window, so a second call finds it again instead of adding
    // another that saves too.
    auto* placement = window->findChild<WindowPlacement*>();
    if (!placement)
        placement = new WindowPlacement(window, GameServices::of(qmlEngine(window))->preferenceStore());
    placement->restoreAndShow();
}

void MainWindow::toggleFullScreen(QWindow* window)
{
    if (!window)
        return;
    if (window->visibility() == QWindow::FullScreen)
        window->showNormal();
    else
        window->showFullScreen();
}
