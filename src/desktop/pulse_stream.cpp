#include "pulse_stream.h"

#include <optional>

#ifdef ZEPHYRIX_PULSE_STREAM

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

namespace {

// Called from callbacks, which the loop's thread runs with the lock held. The 0 means it does not
// wait for the woken thread to take notice.
void wake(pa_threaded_mainloop* loop)
{
    pa_threaded_mainloop_signal(loop, 0);
}

// Held while talking to the connection's thread.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : _loop(loop) { pa_threaded_mainloop_lock(_loop); }
    ~Locked() { pa_threaded_mainloop_unlock(_loop); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* _loop;
};

// A server that takes the connection and then hangs must not hang the sound
// thread (and the game's exit, which waits for it) with it.
constexpr pa_usec_t kAnswerMicroseconds = 3 * PA_USEC_PER_SEC;

// With the loop locked: waits until `settled` gives true (ready) or false
// (failed), or the server has taken too long to answer (false).
template <typename Settled>
bool waitUntil(pa_threaded_mainloop* loop, pa_context* context, Settled settled)
{
    struct Deadline {
        pa_threaded_mainloop* loop;
        bool passed = false;
    } deadline{loop};
    // pa_threaded_mainloop_wait() has no time limit of its own, so a timer on the same loop ends
    // the wait by setting `passed` and signalling.
    pa_time_event* timer = pa_context_rttime_new(
        context, pa_rtclock_now() + kAnswerMicroseconds,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
            auto* d = static_cast<Deadline*>(data);
            d->passed = true;
            wake(d->loop);
        },
        &deadline);
    std::optional<bool> result;
    // The wait gives up the lock while it sleeps and holds it again on return. A signal does not
    // say what changed, so the state is asked anew each time, and before the deadline: an answer
    // that came just in time still counts.
    while (!(result = settled()) && !deadline.passed)
        pa_threaded_mainloop_wait(loop);
    // The timer points at `deadline` in this stack frame, so it must be freed before returning,
    // while the lock is still held.
    if (timer)
        pa_threaded_mainloop_get_api(loop)->time_free(timer);
    return result.value_or(false);
}

}  // namespace

PulseStream::~PulseStream()
{
    close();
}

// Gives false so that callers can return it directly. Once there is a context, its last error is
// added after the text.
bool PulseStream::fail(const char* what)
{
    _error = QString::fromLatin1(what);
    if (_context)
        _error += QStringLiteral(": ") + QString::fromUtf8(pa_strerror(pa_context_errno(_context)));
    return false;
}

bool PulseStream::open(const char* appName, int sampleRate, int bufferMicroseconds)
{
    // Lets open() be called again after the server has gone, without leaking the old connection.
    close();
    _loop = pa_threaded_mainloop_new();
    bool ok = _loop && pa_threaded_mainloop_start(_loop) >= 0;
    if (!ok) {
        fail("no thread for the sound server connection");
    } else {
        // The lock ends with this block because close() below stops the loop, which must not be
        // done with the lock held.
        Locked locked(_loop);
        ok = connectContext(appName) && connectStream(sampleRate, bufferMicroseconds);
    }
    if (!ok) {
        const QString why = _error;
        close();
        _error = why;
    }
    return ok;
}

// Called with the loop locked, as is connectStream().
bool PulseStream::connectContext(const char* appName)
{
    _context = pa_context_new(pa_threaded_mainloop_get_api(_loop), appName);
    if (!_context)
        return fail("no sound server context");
    pa_context_set_state_callback(
        _context, [](pa_context*, void* loop) { wake(static_cast<pa_threaded_mainloop*>(loop)); }, _loop);
    // This only starts the connection; whether it succeeds is seen in the wait below.
    // PA_CONTEXT_NOAUTOSPAWN keeps the library from launching a server when none runs.
    if (pa_context_connect(_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return fail("cannot reach the sound server");
    return waitUntil(_loop, _context, [this]() -> std::optional<bool> {
               const pa_context_state_t state = pa_context_get_state(_context);
               // Ready gives true, a failed or ended context gives false, and the states on the
               // way there give no value, which keeps waitUntil() waiting.
               if (state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state))
                   return state == PA_CONTEXT_READY;
               return std::nullopt;
           })
           || fail("the sound server refused the connection or did not answer");
}

bool PulseStream::connectStream(int sampleRate, int bufferMicroseconds)
{
    const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, uint32_t(sampleRate), 1};
    _stream = pa_stream_new(_context, "Effects", &sampleFormat, nullptr);
    if (!_stream)
        return fail("the sound server refused a stream");
    pa_stream_set_state_callback(
        _stream, [](pa_stream*, void* loop) { wake(static_cast<pa_threaded_mainloop*>(loop)); }, _loop);
    // The whole delay from a write to the speaker is the target length; the
    // server splits it between its own buffer and the stream's.
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    // At 48000 Hz, 40000 microseconds are 1920 samples of 2 bytes, so 3840 bytes. The fields set
    // to uint32_t(-1) are left to the server.
    attr.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(bufferMicroseconds), &sampleFormat));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    // PA_STREAM_ADJUST_LATENCY is what makes tlength cover the whole delay and not just the
    // stream's own buffer.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(_stream, nullptr, &attr, flags, nullptr, nullptr) < 0)
        return fail("the sound server refused to play");
    return waitUntil(_loop, _context, [this]() -> std::optional<bool> {
               const pa_stream_state_t state = pa_stream_get_state(_stream);
               if (state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state))
                   return state == PA_STREAM_READY;
               return std::nullopt;
           })
           || fail("the sound server closed the stream or did not answer");
}

void PulseStream::close()
{
    if (!_loop)
        return;
    {
        Locked locked(_loop);
        if (_stream) {
            // Callbacks come off before disconnecting, so the teardown does not call them. The
            // stream goes before the context it belongs to.
            pa_stream_set_state_callback(_stream, nullptr, nullptr);
            pa_stream_disconnect(_stream);
            pa_stream_unref(_stream);
            _stream = nullptr;
        }
        if (_context) {
            pa_context_set_state_callback(_context, nullptr, nullptr);
            pa_context_disconnect(_context);
            pa_context_unref(_context);
            _context = nullptr;
        }
    }
    // Stopping waits for the loop's thread to end, so the lock was released above; only then can
    // the loop be freed.
    pa_threaded_mainloop_stop(_loop);
    pa_threaded_mainloop_free(_loop);
    _loop = nullptr;
}

qint64 PulseStream::bytesFree()
{
    if (!_stream)
        return -1;
    Locked locked(_loop);
    // Losing the server does not clear _stream, so isOpen() stays true; the -1 given here is how a
    // caller learns of it.
    if (pa_context_get_state(_context) != PA_CONTEXT_READY || pa_stream_get_state(_stream) != PA_STREAM_READY)
        return -1;
    const size_t free = pa_stream_writable_size(_stream);
    return free == size_t(-1) ? -1 : qint64(free);
}

void PulseStream::write(const char* data, qint64 size)
{
    if (!_stream || size <= 0)
        return;
    Locked locked(_loop);
    // With no free callback given, the library copies the data, so the caller may reuse its buffer
    // at once.
    pa_stream_write(_stream, data, size_t(size), nullptr, 0, PA_SEEK_RELATIVE);
}

#else  // no PulseAudio client library on this system: never opens

PulseStream::~PulseStream() = default;

// Fails with a reason like a server that refuses, so callers need no separate case for such
// builds.
bool PulseStream::open(const char*, int, int)
{
    _error = QStringLiteral("built without PulseAudio");
    return false;
}

void PulseStream::close() {}

qint64 PulseStream::bytesFree()
{
    return -1;
}

void PulseStream::write(const char*, qint64) {}

#endif
