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
            _timer.start(_interval);
        else
            _timer.stop();
    }
    emit runningChanged();
}

void WallClockTimer::componentComplete()
{
    _complete = true;
    if (_running)
        _timer.start(_interval);
}

void WallClockTimer::fire()
{
    _running = false;
    emit runningChanged();
    emit triggered();
}
