#pragma once

#include "services/audio_output.h"
#include "services/sound_mixer.h"

#include <QAudioDevice>
#include <QObject>

#include <memory>

class QAudioSink;
class QMediaDevices;

// The effects through the computer's speakers: one audio sink pulls from our
// own mixer, so effects start without delay on the user-interface thread and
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
    bool isAudible() const { return _sink != nullptr; }

private:
    void open(const QAudioDevice& device);
    void close();

    SoundMixer _mixer;
    QAudioSink* _sink = nullptr;
    MixerDevice* _stream = nullptr;
    QAudioDevice _device;
    int _clipRate = 0;
    QMediaDevices* _devices = nullptr;
};
