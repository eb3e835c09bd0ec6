#include "system_audio_output.h"

#include "sound_synth.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace {

// What the sink holds ahead of the speaker: the delay from a request to its
// first sample being heard. Shorter risks crackle on a busy machine.
constexpr int kSinkBufferMicroseconds = 40000;
// How often the mix is topped up: well inside the buffer, so a slow frame on
// the user-interface thread never starves the speaker.
constexpr int kFeedIntervalMs = 5;

QAudioFormat preferredFormat(const QAudioDevice& device)
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return device.isFormatSupported(format) ? format : device.preferredFormat();
}

}  // namespace

SystemAudioOutput::SystemAudioOutput(QObject* parent) : QObject(parent), _devices(new QMediaDevices(this))
{
    connect(_devices, &QMediaDevices::audioOutputsChanged, this, [this] {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!_sink || device != _device)
            open(device);
    });
    open(QMediaDevices::defaultAudioOutput());
}

SystemAudioOutput::SystemAudioOutput(const QAudioDevice& device, QObject* parent) : QObject(parent)
{
    open(device);
}

SystemAudioOutput::~SystemAudioOutput()
{
    close();
}

void SystemAudioOutput::play(SoundEffect effect)
{
    if (_sink)
        _mixer.start(effect);
}

void SystemAudioOutput::open(const QAudioDevice& device)
{
    close();
    _device = device;
    // No device (a server, CI) means silence and no word of it from us: the
    // audio system has usually said so in one line already, and a second would
    // be noise.
    if (device.isNull())
        return;
    const QAudioFormat format = preferredFormat(device);
    if (format.sampleRate() != _clipRate) {
        // Made at the device's own rate so nothing is resampled while playing.
        for (int i = 0; i < kSoundEffectCount; ++i)
            _mixer.setClip(SoundEffect(i), synthesiseEffect(SoundEffect(i), format.sampleRate()));
        _clipRate = format.sampleRate();
    }
    _sink = new QAudioSink(device, format, this);
    _sink->setBufferSize(format.bytesForDuration(kSinkBufferMicroseconds));
    _stream = new MixerDevice(_mixer, format, this);
    _stream->open(QIODevice::ReadOnly);
    connect(_sink, &QAudioSink::stateChanged, this, [this, sink = _sink](QAudio::State state) {
        // A device that fails or goes away leaves the game silent until the
        // system offers another one. Closed later: the sink is inside its own signal.
        if (state == QAudio::StoppedState && sink->error() != QAudio::NoError)
            QMetaObject::invokeMethod(
                this, [this, sink] { if (_sink == sink) close(); }, Qt::QueuedConnection);
    });
    // We push the mix ourselves: Qt 6.4's PulseAudio sink stops pulling from a
    // device after its first read when its buffer is short.
    _sinkInput = _sink->start();
    _feedTimer = new QTimer(this);
    _feedTimer->setTimerType(Qt::PreciseTimer);
    connect(_feedTimer, &QTimer::timeout, this, &SystemAudioOutput::feed);
    _feedTimer->start(kFeedIntervalMs);
    feed();
}

void SystemAudioOutput::feed()
{
    if (!_sink || !_sinkInput)
        return;
    const int frameBytes = _sink->format().bytesPerFrame();
    qint64 free = _sink->bytesFree();
    free -= free % std::max(1, frameBytes);
    if (free <= 0)
        return;
    _feedBuffer.resize(free);
    const qint64 mixed = _stream->read(_feedBuffer.data(), free);
    if (mixed > 0)
        _sinkInput->write(_feedBuffer.constData(), mixed);
}

void SystemAudioOutput::close()
{
    delete _feedTimer;
    _feedTimer = nullptr;
    _sinkInput = nullptr;
    if (_sink) {
        _sink->disconnect(this);
        _sink->stop();
        delete _sink;
        _sink = nullptr;
    }
    delete _stream;
    _stream = nullptr;
    _mixer.stopAll();
}
