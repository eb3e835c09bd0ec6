#include "quit_on_signals.h"

#include "single_copy_guard.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX

namespace {

// A signal handler may only do async-signal-safe things: it writes the
// signal's number into a pipe, and the event loop reads it. The pipe is the
// one thing a handler can reach, hence a file-level variable.
int g_pipe[2] = {-1, -1};

constexpr int kSignals[] = {SIGTERM, SIGINT};

extern "C" void writeSignalToPipe(int signal)
{
    const int savedErrno = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &number, 1);
    errno = savedErrno;
}

bool openPipe()
{
    if (::pipe(g_pipe) != 0)
        return false;
    for (int fd : g_pipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent)
{
    if (g_pipe[0] != -1 || !openPipe()) {
        qCWarning(lcSingleCopy) << "Cannot watch for termination signals; they will end the game without saving";
        return;
    }
    _notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &QuitOnSignals::onSignal);
    setHandler(writeSignalToPipe);
}

QuitOnSignals::~QuitOnSignals()
{
    if (!_notifier)
        return;
    setHandler(SIG_DFL);
    delete _notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void QuitOnSignals::onSignal()
{
    char numbers[16];
    while (::read(g_pipe[0], numbers, sizeof numbers) > 0) {
    }
    // Should the quit hang (a save on a stalled disk), the next signal ends it.
    setHandler(SIG_DFL);
    qCInfo(lcSingleCopy) << "Asked to end; quitting";
    QCoreApplication::quit();
}

#else

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {}

QuitOnSignals::~QuitOnSignals() = default;

void QuitOnSignals::onSignal() {}

#endif
