#include "audio_sink_keeper.h"

#include "sound_synth.h"

#include <QAudioSink>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QMediaDevices>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <pthread.h>
#include <sched.h>
#endif

Q_LOGGING_CATEGORY(lcSound, "zephyrix.sound")

namespace {

// The first retry comes quickly (a device change is often over at once), then
// they slow down, never to more than this apart.
constexpr int kFirstRetryMs = 100;
constexpr int kLongestRetryMs = 500;
// A pulling sink asks every 20 ms; a second without a pull means it is stuck.
constexpr int kPullCheckMs = 250;
constexpr int kStillChecksToGiveUp = 4;
// When pushing: well inside the buffer, so one late wake-up does not starve it.
constexpr int kPushIntervalMs = 5;
constexpr int kProbeMs = 200;
// Below the sound server's own threads (PulseAudio asks for 5 and up).
constexpr int kRealTimePriority = 3;
// Our own server stream: the rate the effects are made at, mono 16-bit.
constexpr int kServerRate = 44100;
constexpr int kServerFrameBytes = 2;

QAudioFormat preferredFormat(const QAudioDevice& device)
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return device.isFormatSupported(format) ? format : device.preferredFormat();
}

// Where the system allows it (a real-time limit, or root), the sound thread
// runs ahead of ordinary threads, as the sound server's own threads do: on a
// loaded machine an ordinary thread can wait longer than the buffer lasts.
// Elsewhere it stays an ordinary thread and the buffer alone carries it.
void askForRealTime()
{
#ifdef Q_OS_LINUX
    sched_param param{};
    param.sched_priority = kRealTimePriority;
    pthread_setschedparam(pthread_self(), SCHED_RR, &param);
#endif
}

// Qt 6.4 makes one connection to PulseAudio for the whole process, at the
// first use of its audio, and never tries again when the server's socket is
// not there at that moment. So the first use, and each of our own
// connections, waits until the socket answers (the server named by
// PULSE_SERVER, or the user's own); a server we cannot find this way is left
// to the client library to find.
bool soundServerAnswers()
{
#ifdef Q_OS_LINUX
    QString path = QString::fromLocal8Bit(qgetenv("PULSE_SERVER"));
    if (path.startsWith(QStringLiteral("unix:")))
        path = path.mid(5);
    else if (!path.isEmpty() && !path.startsWith(QLatin1Char('/')))
        return true;
    if (path.isEmpty() && qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        path = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")) + QStringLiteral("/pulse/native");
    if (path.isEmpty())
        return true;
    QLocalSocket socket;
    socket.connectToServer(path);
    return socket.waitForConnected(kProbeMs);
#else
    return true;
#endif
}

}  // namespace

AudioSinkKeeper::AudioSinkKeeper(SoundRequests& requests, std::optional<QAudioDevice> only, int bufferMicroseconds,
                                 SoundFeed feed)
    : _requests(requests),
      _only(std::move(only)),
      _bufferMicroseconds(bufferMicroseconds),
      _feed(feed),
      _pushTimer(new QTimer(this)),
      _retry(new QTimer(this)),
      _watchdog(new QTimer(this))
{
    _retry->setSingleShot(true);
    connect(_retry, &QTimer::timeout, this, &AudioSinkKeeper::open);
    _watchdog->setInterval(kPullCheckMs);
    connect(_watchdog, &QTimer::timeout, this, &AudioSinkKeeper::checkPulls);
    _pushTimer->setTimerType(Qt::PreciseTimer);
    _pushTimer->setInterval(kPushIntervalMs);
    connect(_pushTimer, &QTimer::timeout, this, &AudioSinkKeeper::push);
}

AudioSinkKeeper::~AudioSinkKeeper()
{
    close();
}

void AudioSinkKeeper::begin()
{
    askForRealTime();
    open();
}

void AudioSinkKeeper::end()
{
    _retry->stop();
    close();
}

void AudioSinkKeeper::outputsChanged()
{
    if (_only)
        return;
    if (!_sink) {
        _retry->start(0);
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull() && device != _device) {
        close();
        open();
    }
}

void AudioSinkKeeper::open()
{
    if (feedsServerStream()) {
        openServerStream();
        return;
    }
    if (!_only && !_devices) {
        if (!soundServerAnswers()) {
            retryLater();
            return;
        }
        // Made here, so Qt's connection to the server lives on this thread too.
        _devices = new QMediaDevices(this);
        connect(_devices, &QMediaDevices::audioOutputsChanged, this, &AudioSinkKeeper::outputsChanged);
    }
    const QAudioDevice device = _only ? *_only : QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (!_only)
            retryLater();
        return;
    }
    const QAudioFormat format = preferredFormat(device);
    prepareMixer(format.sampleRate());
    _sink = new QAudioSink(device, format, this);
    _sink->setBufferSize(format.bytesForDuration(_bufferMicroseconds));
    _stream = new MixerDevice(_mixer, format, this, &_requests);
    _stream->open(QIODevice::ReadOnly);
    // What was asked while nothing played is stale now.
    _requests.drain([](SoundEffect) {});
    if (_feed == SoundFeed::pull)
        _sink->start(_stream);
    else
        _sinkInput = _sink->start();
    if (_sink->state() == QAudio::StoppedState || _sink->error() != QAudio::NoError) {
        close();
        if (!_only)
            retryLater();
        return;
    }
    connect(_sink, &QAudioSink::stateChanged, this, [this, sink = _sink](QAudio::State state) {
        // Closed on the next turn, as the sink is inside its own signal, and
        // only if it is still the one playing by then.
        if (state == QAudio::StoppedState && sink->error() != QAudio::NoError)
            QMetaObject::invokeMethod(
                this, [this, sink] { if (_sink == sink) lose("the sound server stopped the stream"); },
                Qt::QueuedConnection);
    });
    _device = device;
    playing();
}

void AudioSinkKeeper::openServerStream()
{
    if (!soundServerAnswers() || !_server.open("Zephyrix", kServerRate, _bufferMicroseconds)) {
        retryLater();
        return;
    }
    QAudioFormat format;
    format.setSampleRate(kServerRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    prepareMixer(kServerRate);
    _stream = new MixerDevice(_mixer, format, this, &_requests);
    _stream->open(QIODevice::ReadOnly);
    _requests.drain([](SoundEffect) {});
    playing();
}

// Made at the output's own rate so nothing is resampled while playing.
void AudioSinkKeeper::prepareMixer(int sampleRate)
{
    if (sampleRate == _clipRate)
        return;
    _mixer = SoundMixer(sampleRate);
    for (int i = 0; i < kSoundEffectCount; ++i)
        _mixer.setClip(SoundEffect(i), synthesiseEffect(SoundEffect(i), sampleRate));
    _clipRate = sampleRate;
}

// The output is open: start feeding or watching it.
void AudioSinkKeeper::playing()
{
    _tries = 0;
    _pullsSeen = _stream->pulls();
    _stillChecks = 0;
    if (_sinkInput || _server.isOpen()) {
        _pushTimer->start();
        push();
    } else {
        _watchdog->start();
    }
    _audible.store(true, std::memory_order_release);
    _inOutage = false;
}

void AudioSinkKeeper::close()
{
    _audible.store(false, std::memory_order_release);
    _watchdog->stop();
    _pushTimer->stop();
    _sinkInput = nullptr;
    if (_sink) {
        _sink->disconnect(this);
        _sink->stop();
        delete _sink;
        _sink = nullptr;
    }
    _server.close();
    delete _stream;
    _stream = nullptr;
    _mixer.stopAll();
}

void AudioSinkKeeper::lose(const char* reason)
{
    if (!_stream)
        return;
    close();
    if (!_inOutage) {
        _inOutage = true;
        qCWarning(lcSound) << "Sound output lost:" << reason << "- reopening it in the background";
    }
    if (!_only)
        retryLater();
}

void AudioSinkKeeper::retryLater()
{
    const int delay = std::min(kFirstRetryMs << std::min(_tries, 8), kLongestRetryMs);
    ++_tries;
    _retry->start(delay);
}

void AudioSinkKeeper::checkPulls()
{
    const quint64 pulls = _stream ? _stream->pulls() : 0;
    _stillChecks = pulls == _pullsSeen ? _stillChecks + 1 : 0;
    _pullsSeen = pulls;
    if (_stillChecks >= kStillChecksToGiveUp)
        lose("the sink stopped pulling");
}

void AudioSinkKeeper::push()
{
    if (!_sinkInput && !_server.isOpen())
        return;
    const int frameBytes = _sinkInput ? std::max(1, _sink->format().bytesPerFrame()) : kServerFrameBytes;
    qint64 free = _sinkInput ? _sink->bytesFree() : _server.bytesFree();
    if (free < 0) {
        // Qt's word for a stream the server no longer has.
        lose("the sound server dropped the stream");
        return;
    }
    free -= free % frameBytes;
    if (free == 0)
        return;
    _pushBuffer.resize(free);
    const qint64 mixed = _stream->read(_pushBuffer.data(), free);
    if (mixed <= 0)
        return;
    if (_sinkInput)
        _sinkInput->write(_pushBuffer.constData(), mixed);
    else
        _server.write(_pushBuffer.constData(), mixed);
}
