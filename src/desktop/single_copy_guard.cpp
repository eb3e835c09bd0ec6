#include "single_copy_guard.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

Q_LOGGING_CATEGORY(lcSingleCopy, "zephyrix.instance")

namespace {

const QByteArray kShowRequest = "show\n";
const QByteArray kShownAnswer = "shown\n";

}  // namespace

SingleCopyGuard::SingleCopyGuard(const QString& progressFilePath, QObject* parent)
    : QObject(parent), _lockPath(progressFilePath + QStringLiteral(".lock")), _lock(_lockPath)
{
    // A running copy holds the lock for hours: only a dead owner makes it stale.
    _lock.setStaleLockTime(0);
}

SingleCopyGuard::~SingleCopyGuard() = default;

QString SingleCopyGuard::serverNameFor(const QString& lockPath)
{
    const QByteArray path = QFileInfo(lockPath).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(20);
    return QStringLiteral("zephyrix-") + QString::fromLatin1(hash);
}

SingleCopyGuard::Claim SingleCopyGuard::claim()
{
    QDir().mkpath(QFileInfo(_lockPath).absolutePath());
    if (_lock.tryLock(0)) {
        listen();
        return Claim::first;
    }
    if (_lock.error() == QLockFile::LockFailedError)
        return Claim::alreadyRunning;
    qCWarning(lcSingleCopy).noquote() << "Could not make the lock file" << _lockPath
                                      << "; a second copy of the game would not be noticed";
    return Claim::unguarded;
}

void SingleCopyGuard::listen()
{
    const QString name = serverNameFor(_lockPath);
    // Holding the lock, any socket of that name was left by a copy that died.
    QLocalServer::removeServer(name);
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server.listen(name)) {
        qCWarning(lcSingleCopy).noquote() << "Could not answer later copies on" << name << ":"
                                          << _server.errorString();
        return;
    }
    connect(&_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = _server.nextPendingConnection())
            answer(socket);
    });
}

void SingleCopyGuard::answer(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine())
            return;
        if (socket->readLine() != kShowRequest) {
            socket->disconnectFromServer();
            return;
        }
        qCInfo(lcSingleCopy) << "Another start of the game asked for this window";
        emit showRequested();
        socket->write(kShownAnswer);
        socket->flush();
        socket->disconnectFromServer();
    });
}

bool SingleCopyGuard::askRunningCopyToShow(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverNameFor(_lockPath));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == kShownAnswer;
}
