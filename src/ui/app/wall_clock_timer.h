#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// A one-shot timer on the wall clock for screens whose timing the player
// sees. A QML Timer advances with the window's animation frames, so a slow or
// uneven frame rate makes it fire late; this one fires on time whenever the
// user-interface thread is free, and never before its interval has passed on
// the monotonic clock. It starts when its creation completes if `running` is
// set by then.
class WallClockTimer : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
public:
    explicit WallClockTimer(QObject* parent = nullptr);

    int interval() const { return _interval; }
    void setInterval(int ms);
    bool isRunning() const { return _running; }
    void setRunning(bool running);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void intervalChanged();
    void runningChanged();
    void triggered();

private:
    void start();
    void fire();

    // A child, so that tools watching the screens can find it.
    QTimer _timer{this};
    QElapsedTimer _started;
    int _interval = 1000;
    bool _running = false;
    bool _complete = false;
};
