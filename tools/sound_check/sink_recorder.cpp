/*
 * Runs parec as a child process and turns the bytes it pipes out into 16-bit samples, noting the
 * time of each read. start() makes the pipe, spawns the child and starts a reader thread, which
 * fills _samples and _chunks under _lock until the pipe ends. stop() ends the child first and
 * joins the thread second. The queries take the same lock, so they may be called while the
 * recording runs, and two of them search _chunks by bisection, which works because ends and times
 * are both appended in rising order.
 */
#include "sink_recorder.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

SinkRecorder::~SinkRecorder()
{
    stop();
}

bool SinkRecorder::start(const QProcessEnvironment& server)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        _error = QStringLiteral("no pipe for parec");
        return false;
    }
    // Small fragments, so each chunk arrives close to when it played.
    const QStringList args = {QStringLiteral("parec"), QStringLiteral("-d"), QStringLiteral("game.monitor"),
                              QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                              QStringLiteral("--channels=1"), QStringLiteral("--rate=44100"),
                              QStringLiteral("--latency-msec=5")};
    std::vector<QByteArray> argBytes;
    for (const QString& a : args)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // argv only borrows these bytes, so argBytes has to stay alive and unchanged until the spawn
    // call returns; the same goes for envBytes and envp.
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (const QString& e : server.toStringList())
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int spawned = posix_spawnp(&_pid, "parec", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the write end: while one stays open the reader sees no end
    // of file, and stop() would hang in join().
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        _pid = -1;
        _error = QStringLiteral("cannot run parec (install pulseaudio-utils): ") + QString::fromLocal8Bit(strerror(spawned));
        return false;
    }
    _reader = std::thread([this, fd = pipeFds[0]] { readLoop(fd); });
    return true;
}

void SinkRecorder::readLoop(int fd)
{
    char buffer[4096];
    char carry = 0;
    bool carrying = false;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const Clock::time_point at = Clock::now();
        std::lock_guard guard(_lock);
        for (ssize_t i = 0; i < got; ++i) {
            // A read can end in the middle of a sample, so the low byte waits in carry, across
            // reads if need be. The bytes 0x34 0x12 make 0x1234, and 0xFF 0xFF makes -1.
            if (!carrying) {
                carry = buffer[i];
                carrying = true;
                continue;
            }
            const auto low = static_cast<unsigned char>(carry);
            const auto high = static_cast<unsigned char>(buffer[i]);
            _samples.push_back(static_cast<std::int16_t>(std::uint16_t(low | (high << 8))));
            carrying = false;
        }
        _chunks.push_back({_samples.size(), at});
    }
    close(fd);
}

void SinkRecorder::stop()
{
    // Once parec has exited, the reader drains the pipe, meets its end and finishes. A second call
    // finds no child and no thread, so the destructor may follow an explicit stop().
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }
    if (_reader.joinable())
        _reader.join();
}

std::vector<std::int16_t> SinkRecorder::samples() const
{
    std::lock_guard guard(_lock);
    return _samples;
}

SinkRecorder::Clock::time_point SinkRecorder::arrivalOf(std::size_t index) const
{
    std::lock_guard guard(_lock);
    const auto chunk = std::upper_bound(_chunks.begin(), _chunks.end(), index,
                                        [](std::size_t i, const Chunk& c) { return i < c.end; });
    // No chunk reaches past this index yet, so the sample counts as arriving later than any real
    // time.
    if (chunk == _chunks.end())
        return Clock::time_point::max();
    // With a chunk end of 441 and index 0, 441 samples follow at 44100 a second, so the sample is
    // dated 10 ms before its chunk.
    const auto after = std::chrono::nanoseconds(std::int64_t(chunk->end - index) * 1000000000 / kRate);
    return chunk->at - std::chrono::duration_cast<Clock::duration>(after);
}

std::size_t SinkRecorder::indexAt(Clock::time_point at) const
{
    std::lock_guard guard(_lock);
    const auto chunk = std::lower_bound(_chunks.begin(), _chunks.end(), at,
                                        [](const Chunk& c, Clock::time_point t) { return c.at < t; });
    if (chunk == _chunks.begin())
        return 0;
    // The answer is only as fine as a chunk: it is the end of the last one stamped before `at`,
    // which equals the sample count if nothing came later.
    return std::prev(chunk)->end;
}
