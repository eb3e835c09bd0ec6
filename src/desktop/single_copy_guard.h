#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QLoggingCategory>
#include <QObject>

class QLocalSocket;

Q_DECLARE_LOGGING_CATEGORY(lcSingleCopy)

// One running copy of the game per progress file, so two copies never write
// their own stale progress over each other's. The first copy holds a lock
// file and answers a local socket, both named after the progress file's path
// in the user's runtime folder (where a full data disk cannot stop the lock
// being made, and only the user can reach the socket); a later copy finds the
// lock taken and asks that copy, through the socket, to bring its window to
// the front.
class SingleCopyGuard final : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        first,  // this copy holds the lock and answers later ones
        alreadyRunning,  // another live copy holds it
        unguarded,  // no lock can be made there (a read-only folder): run without one
    };

    // The lock and socket in the user's runtime folder (runtimeFolder()).
    explicit SingleCopyGuard(const QString& progressFilePath, QObject* parent = nullptr);
    // The lock and socket in `runtimeFolder`; with none, the lock lies beside
    // the progress file.
    SingleCopyGuard(const QString& progressFilePath, const QString& runtimeFolder, QObject* parent = nullptr);
    ~SingleCopyGuard() override;

    // The user's runtime folder, or empty where the system has none.
    static QString runtimeFolder();

    // Takes the lock unless a live copy holds it; a lock left by a copy that
    // died is taken over.
    Claim claim();

    // Asks the copy that holds the lock to bring its window to the front.
    // True when it said it did within `timeoutMs`. Blocks.
    bool askRunningCopyToShow(int timeoutMs) const;

    QString lockPath() const { return _lockPath; }
    // What the socket is listened for under: a full path in the runtime
    // folder where local sockets are files.
    QString serverName() const { return _serverName; }

signals:
    // A later copy asked for this copy's window.
    void showRequested();

private:
    void listen();
    void answer(QLocalSocket* socket);

    QString _lockPath;
    QString _serverName;
    QLockFile _lock;
    QLocalServer _server;
};
