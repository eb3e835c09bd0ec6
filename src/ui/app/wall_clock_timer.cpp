#include "wall_clock_timer.h"

WallClockTimer::WallClockTimer(QObject* parent) : QObject(parent)
{
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &WallClockTimer::fire);
}

void WallClockTimer::setInterval(int ms)
{
    if (ms == _interval)
        return;
    _interval = ms;
    emit intervalChanged();
}

// Starting counts the whole interval from now; stopping forgets the count.
void WallClockTimer::setRunning(bool running)
{
    if (running == _running)
        return;
    _running = running;
    if (_complete) {
        if (running)
            start();
        else
            _timer.stop();
    }
    emit runningChanged();
}

void WallClockTimer::componentComplete()
{
    _complete = true;
    if (_running)
        start();
}

void WallClockTimer::start()
{
    _started.start();
    _timer.start(_interval);
}

// A system timer may wake a little early (coarse timers, a clock of
// millisecond steps): the rest of the interval is then waited for again.
void WallClockTimer::fire()
{
    const qint64 leftNs = qint64(_interval) * 1000000 - _started.nsecsElapsed();
    if (leftNs > 0) {
        _timer.start(int((leftNs + 999999) / 1000000));
        return;
    }
    _running = false;
    emit runningChanged();
    emit triggered();
}
