#pragma once

#include "audio_output.h"
#include "audio_sink_keeper.h"
#include "sound_requests.h"

#include <QAudioDevice>
#include <QObject>
#include <QThread>

#include <optional>


// The effects through the computer's speakers: our own mixer feeds one audio
// sink from a thread of its own (where Qt's connection to the sound server
// lives too), so a busy user-interface or render thread never starves it, and
// effects start without waiting and overlap freely. play() and setVolume()
// only leave a note for that thread and are called from the thread that made
// this object. Without an audio device the game plays silently; when the
// sound server comes back or a device appears, so does the sound.
class SystemAudioOutput final : public QObject, public AudioOutput {
    Q_OBJECT
public:
    // What the sink holds ahead of the speaker and how it is fed, chosen with
    // bench/sound_bench (see the README): pulled in Qt's 20 ms periods the
    // buffer had to be twice as long for as few dropouts, and the delay to
    // the first sample went over 30 ms; at 50 ms the median delay is already
    // about 30 ms. On Linux our own server stream drops out as often as
    // Qt's at the same delay but comes back at once after a restart.
    static constexpr int kDefaultBufferMicroseconds = 40000;
#ifdef Q_OS_LINUX
    static constexpr SoundFeed kDefaultFeed = SoundFeed::server;
#else
    static constexpr SoundFeed kDefaultFeed = SoundFeed::push;
#endif

    // Follows the system's default output device. Where Qt's sink plays, Qt
    // makes its one connection to the sound server on the first such
    // object's thread and reconnects there after a restart, so a program
    // keeps that first object for its life.
    explicit SystemAudioOutput(QObject* parent = nullptr, int bufferMicroseconds = kDefaultBufferMicroseconds,
                               SoundFeed feed = kDefaultFeed);
    // Uses only `device`; a null device means silence (as on a server).
    explicit SystemAudioOutput(const QAudioDevice& device, QObject* parent = nullptr);
    ~SystemAudioOutput() override;

    void play(SoundEffect effect) override;
    void setVolume(double volume) override;
    double volume() const { return _requests.gain(); }
    bool isAudible() const;

private:
    void startThread(std::optional<QAudioDevice> only, int bufferMicroseconds, SoundFeed feed);

    SoundRequests _requests;
    QThread _thread;
    AudioSinkKeeper* _keeper = nullptr;
};
