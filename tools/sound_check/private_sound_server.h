#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A PulseAudio server of our own: one null sink "game" (44.1 kHz mono 16-bit,
// so what a client plays is recorded unchanged from its monitor), its own
// runtime folder and home, never the user's. This process is pointed at it
// (PULSE_SERVER) from start() on, so Qt's audio finds it as the default output.
class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();

    // Starts the server and waits until it answers; on failure error() says why.
    bool start();
    // Kills the server at once, as a crash or a desktop restarting it would.
    void kill();
    bool isRunning() const { return _server.state() == QProcess::Running; }
    QString error() const { return _error; }
    QString address() const;
    // The server's environment for the tools that talk to it (parec, pactl).
    QProcessEnvironment environment() const;

private:
    bool answers();

    QTemporaryDir _dir;
    QProcess _server;
    QString _error;
};
