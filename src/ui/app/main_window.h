#pragma once

#include <QObject>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// The screens' side of the main window: QML shows it, in the place the last
// run left it (see WindowPlacement), and switches full screen through it.
class MainWindow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    Q_INVOKABLE void restoreAndShow(QWindow* window);
    Q_INVOKABLE void toggleFullScreen(QWindow* window);
};
