#include "private_sound_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

constexpr int kStartDeadlineMs = 15000;

const char kScript[] =
    "load-module module-null-sink sink_name=game rate=44100 channels=1 format=s16le\n"
    "load-module module-native-protocol-unix\n"
    "set-default-sink game\n";

}  // namespace

PrivateSoundServer::PrivateSoundServer()
{
    _server.setProcessChannelMode(QProcess::MergedChannels);
}

PrivateSoundServer::~PrivateSoundServer()
{
    kill();
}

QString PrivateSoundServer::address() const
{
    return QStringLiteral("unix:") + _dir.path() + QStringLiteral("/run/pulse/native");
}

QProcessEnvironment PrivateSoundServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _dir.path() + QStringLiteral("/run"));
    env.insert(QStringLiteral("HOME"), _dir.path() + QStringLiteral("/home"));
    env.insert(QStringLiteral("PULSE_SERVER"), address());
    env.remove(QStringLiteral("PULSE_COOKIE"));
    // No shared session bus: two private servers would both claim its
    // PulseAudio name, and the second would refuse to start. Without a
    // display there is none to launch either.
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + _dir.path()
                                                               + QStringLiteral("/no-bus"));
    return env;
}

bool PrivateSoundServer::start()
{
    if (!_dir.isValid()) {
        _error = QStringLiteral("cannot make a folder for the sound server");
        return false;
    }
    QDir(_dir.path()).mkpath(QStringLiteral("run"));
    QDir(_dir.path()).mkpath(QStringLiteral("home"));
    QFile script(_dir.filePath(QStringLiteral("server.pa")));
    if (!script.open(QIODevice::WriteOnly) || script.write(kScript) < 0) {
        _error = QStringLiteral("cannot write the sound server's script");
        return false;
    }
    script.close();
    _server.setProcessEnvironment(environment());
    // Not daemonised, so it is our child and dies with a kill; as root it
    // needs --system=false to stay a per-user server with our folders. Shared
    // memory stays on, as on a desktop: without it every sample and every
    // request for more crosses the socket through the server's main thread,
    // which is not real-time, and a loaded machine starves the stream there.
    _server.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("-n"), QStringLiteral("-F"), script.fileName(), QStringLiteral("--daemonize=no"),
                   QStringLiteral("--system=false"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error")});
    if (!_server.waitForStarted(kStartDeadlineMs)) {
        _error = QStringLiteral("cannot run pulseaudio (install pulseaudio and pulseaudio-utils): ") +
                 _server.errorString();
        return false;
    }
    qputenv("PULSE_SERVER", address().toLocal8Bit());
    QDeadlineTimer deadline(kStartDeadlineMs);
    while (!answers()) {
        if (_server.state() != QProcess::Running || deadline.hasExpired()) {
            _error = QStringLiteral("pulseaudio did not come up: ") + QString::fromLocal8Bit(_server.readAll());
            kill();
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool PrivateSoundServer::answers()
{
    QProcess pactl;
    pactl.setProcessEnvironment(environment());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

void PrivateSoundServer::kill()
{
    if (_server.state() == QProcess::NotRunning)
        return;
    _server.kill();
    _server.waitForFinished(5000);
}
