#pragma once

#include "pulse_stream.h"
#include "sound_mixer.h"
#include "sound_requests.h"

#include <QAudioDevice>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <optional>

class QAudioSink;
class QMediaDevices;

// How the sink gets the mix. Qt 6.4's PulseAudio sink pulls in fixed 20 ms
// periods, only once a whole period is free, so its buffer must hold two
// periods and then some; pushing what is free every few milliseconds keeps a
// smaller buffer topped up. `server` pushes the same way into a stream of our
// own on the sound server (Linux), which comes back as soon as the server
// does. All run on the sound thread; bench/sound_bench measures which keeps
// the sound whole with the shortest delay.
enum class SoundFeed { pull, push, server };

// Keeps one audio sink playing the mix, on the thread it lives on (the sound
// thread): the sink pulls exactly what it needs from the mixer, so no stall of
// another thread can starve it. When the sink fails, stops pulling or the
// default output changes, it reopens the default output, retrying with a
// growing pause while there is none; an outage is logged once, however many
// tries it takes.
class AudioSinkKeeper final : public QObject {
    Q_OBJECT
public:
    // Without `only`, follows the system's default output; with it, uses that
    // device alone, and a null device means silence (as on a server).
    AudioSinkKeeper(SoundRequests& requests, std::optional<QAudioDevice> only, int bufferMicroseconds, SoundFeed feed);
    ~AudioSinkKeeper() override;

    // Any thread: whether a sink is open and effects are heard.
    bool isAudible() const { return _audible.load(std::memory_order_acquire); }

    // Called on the keeper's thread (queued from elsewhere).
    void begin();
    void end();
    void outputsChanged();

private:
    void open();
    void openServerStream();
    void prepareMixer(int sampleRate);
    void playing();
    bool feedsServerStream() const { return _feed == SoundFeed::server && !_only; }
    void close();
    void lose(const char* reason);
    void retryLater();
    void checkPulls();
    void push();

    SoundRequests& _requests;
    std::optional<QAudioDevice> _only;
    int _bufferMicroseconds;
    SoundFeed _feed;
    QIODevice* _sinkInput = nullptr;  // owned by the sink, when pushing
    QTimer* _pushTimer;
    QByteArray _pushBuffer;
    SoundMixer _mixer;
    int _clipRate = 0;
    QAudioSink* _sink = nullptr;
    PulseStream _server;
    MixerDevice* _stream = nullptr;
    QAudioDevice _device;
    QMediaDevices* _devices = nullptr;
    QTimer* _retry;
    QTimer* _watchdog;
    int _tries = 0;
    quint64 _pullsSeen = 0;
    int _stillChecks = 0;
    bool _inOutage = false;
    std::atomic<bool> _audible{false};
};
