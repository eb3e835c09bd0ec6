#pragma once

#include "audio_output.h"
#include "sound_mixer.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>

class QAudioSink;
class QMediaDevices;

// The effects through the computer's speakers: our own mixer feeds one audio
// sink, so effects start without delay on the user-interface thread and
// overlap freely. Without an audio device the game plays silently; when a
// device appears later, sound comes back.
class SystemAudioOutput final : public QObject, public AudioOutput {
    Q_OBJECT
public:
    // Follows the system's default output device.
    explicit SystemAudioOutput(QObject* parent = nullptr);
    // Uses only `device`; a null device means silence (as on a server).
    explicit SystemAudioOutput(const QAudioDevice& device, QObject* parent = nullptr);
    ~SystemAudioOutput() override;

    void play(SoundEffect effect) override;
    void setVolume(double volume) override { _mixer.setGain(float(volume)); }
    double volume() const { return _mixer.gain(); }
    bool isAudible() const { return _sink != nullptr; }

private:
    void open(const QAudioDevice& device);
    void close();
    void feed();

    SoundMixer _mixer;
    QAudioSink* _sink = nullptr;
    MixerDevice* _stream = nullptr;
    QIODevice* _sinkInput = nullptr;  // owned by the sink
    QTimer* _feedTimer = nullptr;
    QByteArray _feedBuffer;
    QAudioDevice _device;
    int _clipRate = 0;
    QMediaDevices* _devices = nullptr;
};
