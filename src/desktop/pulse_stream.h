#pragma once

#include <QString>
#include <QtGlobal>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// A mono 16-bit playback stream on the user's sound server (PulseAudio, or
// PipeWire's PulseAudio server), on a connection of its own. Qt's sink shares
// one connection per process and, once the server has gone, tries it again
// only every 3 s; with this one the sound comes back as soon as the server
// answers. The connection's own thread is made by the thread that opens, so
// it inherits that thread's scheduling. One thread opens, writes and closes.
class PulseStream {
public:
    PulseStream() = default;
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;
    ~PulseStream();

    // Connects and opens a stream on the default output holding about
    // `bufferMicroseconds` ahead of the speaker. Blocks until the server has
    // answered, a few seconds at most; false, with the reason in error(),
    // when it refuses or does not answer.
    bool open(const char* appName, int sampleRate, int bufferMicroseconds);
    void close();
    bool isOpen() const { return _stream != nullptr; }

    // How many bytes the server asks for now; -1 once it or the stream is gone.
    qint64 bytesFree();
    void write(const char* data, qint64 size);
    QString error() const { return _error; }

private:
    bool connectContext(const char* appName);
    bool connectStream(int sampleRate, int bufferMicroseconds);
    bool fail(const char* what);

    pa_threaded_mainloop* _loop = nullptr;
    pa_context* _context = nullptr;
    pa_stream* _stream = nullptr;
    QString _error;
};
