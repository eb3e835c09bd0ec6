#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QLoggingCategory>
#include <QObject>

class QLocalSocket;

Q_DECLARE_LOGGING_CATEGORY(lcSingleCopy)

// One running copy of the game per progress file, so two copies never write
// their own stale progress over each other's. The first copy holds a lock
// file beside the progress file and answers a local socket named after it;
// a later copy finds the lock taken and asks that copy, through the socket,
// to bring its window to the front.
class SingleCopyGuard final : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        first,  // this copy holds the lock and answers later ones
        alreadyRunning,  // another live copy holds it
        unguarded,  // no lock can be made there (a read-only folder): run without one
    };

    explicit SingleCopyGuard(const QString& progressFilePath, QObject* parent = nullptr);
    ~SingleCopyGuard() override;

    // Takes the lock unless a live copy holds it; a lock left by a copy that
    // died is taken over.
    Claim claim();

    // Asks the copy that holds the lock to bring its window to the front.
    // True when it said it did within `timeoutMs`. Blocks.
    bool askRunningCopyToShow(int timeoutMs) const;

    QString lockPath() const { return _lockPath; }

    // The local socket's name for a lock file: the same path gives the same
    // name in every copy.
    static QString serverNameFor(const QString& lockPath);

signals:
    // A later copy asked for this copy's window.
    void showRequested();

private:
    void listen();
    void answer(QLocalSocket* socket);

    QString _lockPath;
    QLockFile _lock;
    QLocalServer _server;
};
