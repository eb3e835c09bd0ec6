/*
 * Owns the sound thread and the AudioSinkKeeper living on it, and reaches the keeper's mixer side
 * through the shared SoundRequests. Construction starts the thread before queueing begin();
 * destruction runs the same steps backwards.
 */
#include "system_audio_output.h"

#include "audio_sink_keeper.h"

#include <algorithm>

SystemAudioOutput::SystemAudioOutput(QObject* parent, int bufferMicroseconds, SoundFeed feed) : QObject(parent)
{
    startThread(std::nullopt, bufferMicroseconds, feed);
}

SystemAudioOutput::SystemAudioOutput(const QAudioDevice& device, QObject* parent) : QObject(parent)
{
    startThread(device, kDefaultBufferMicroseconds, kDefaultFeed);
}

SystemAudioOutput::~SystemAudioOutput()
{
    // Blocks until end() has run on the sound thread, so that thread's event loop must still be
    // running. Only after wait() is it certain that nothing there still uses the keeper.
    QMetaObject::invokeMethod(_keeper, &AudioSinkKeeper::end, Qt::BlockingQueuedConnection);
    _thread.quit();
    _thread.wait();
    delete _keeper;
}

void SystemAudioOutput::startThread(std::optional<QAudioDevice> only, int bufferMicroseconds, SoundFeed feed)
{
    // Made without a parent, since Qt refuses to move an object that has one to another thread.
    _keeper = new AudioSinkKeeper(_requests, std::move(only), bufferMicroseconds, feed);
    _keeper->moveToThread(&_thread);
    _thread.setObjectName(QStringLiteral("zephyrix-sound"));
    _thread.start(QThread::TimeCriticalPriority);
    QMetaObject::invokeMethod(_keeper, &AudioSinkKeeper::begin, Qt::QueuedConnection);
}

void SystemAudioOutput::play(SoundEffect effect)
{
    // Effects asked for while silent are dropped, so they do not pile up and burst out later.
    if (_keeper->isAudible())
        _requests.push(effect);
}

void SystemAudioOutput::setVolume(double volume)
{
    _requests.setGain(std::clamp(float(volume), 0.0f, 1.0f));
}

bool SystemAudioOutput::isAudible() const
{
    return _keeper->isAudible();
}
