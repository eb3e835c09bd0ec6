/*
 * Puts text on the system clipboard through Qt's running QGuiApplication.
 */
#include "text_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void SystemClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
