#include "single_copy_guard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

Q_LOGGING_CATEGORY(lcSingleCopy, "zephyrix.instance")

namespace {

const QByteArray kShowRequest = "show\n";
const QByteArray kShownAnswer = "shown\n";

// The same progress file gives the same name in every copy.
QString baseNameFor(const QString& progressFilePath)
{
    const QByteArray path = QFileInfo(progressFilePath).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(20);
    return QStringLiteral("zephyrix-") + QString::fromLatin1(hash);
}

QString lockPathFor(const QString& progressFilePath, const QString& runtimeFolder)
{
    if (runtimeFolder.isEmpty())
        return progressFilePath + QStringLiteral(".lock");
    return runtimeFolder + u'/' + baseNameFor(progressFilePath) + QStringLiteral(".lock");
}

QString serverNameFor(const QString& progressFilePath, const QString& runtimeFolder)
{
#ifdef Q_OS_WIN
    // Named pipes live in a namespace of their own, not in folders.
    Q_UNUSED(runtimeFolder);
    return baseNameFor(progressFilePath);
#else
    // A bare name would be a predictable socket in the shared temporary folder.
    if (runtimeFolder.isEmpty())
        return baseNameFor(progressFilePath);
    return runtimeFolder + u'/' + baseNameFor(progressFilePath) + QStringLiteral(".socket");
#endif
}

// The machine's name as QLockFile writes it into the lock.
QString lockHostName()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("COMPUTERNAME");
#else
    return QSysInfo::machineHostName();
#endif
}

// True when the lock names this very process, which has not taken it: the copy
// that took it died and this one was given its process id (Wine gives the first
// process of each session the same id). QLockFile takes such a lock for a live one.
bool namesThisProcess(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid()
        && host == lockHostName();
}

}  // namespace

SingleCopyGuard::SingleCopyGuard(const QString& progressFilePath, QObject* parent)
    : SingleCopyGuard(progressFilePath, runtimeFolder(), parent)
{
}

SingleCopyGuard::SingleCopyGuard(const QString& progressFilePath, const QString& runtimeFolder, QObject* parent)
    : QObject(parent),
      _lockPath(lockPathFor(progressFilePath, runtimeFolder)),
      _serverName(serverNameFor(progressFilePath, runtimeFolder)),
      _lock(_lockPath)
{
    // A running copy holds the lock for hours: only a dead owner makes it stale.
    _lock.setStaleLockTime(0);
}

SingleCopyGuard::~SingleCopyGuard() = default;

QString SingleCopyGuard::runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleCopyGuard::Claim SingleCopyGuard::claim()
{
    QDir().mkpath(QFileInfo(_lockPath).absolutePath());
    if (_lock.tryLock(0) || (namesThisProcess(_lock) && _lock.removeStaleLockFile() && _lock.tryLock(0))) {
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
    // Holding the lock, any socket of that name was left by a copy that died.
    QLocalServer::removeServer(_serverName);
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server.listen(_serverName)) {
        qCWarning(lcSingleCopy).noquote() << "Could not answer later copies on" << _serverName << ":"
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
    socket.connectToServer(_serverName);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
#ifdef Q_OS_WIN
    // Windows lets only the program the player just started take the
    // foreground: hand that right to the copy asked to show its window.
    ULONG runningCopy = 0;
    if (::GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(socket.socketDescriptor()), &runningCopy))
        ::AllowSetForegroundWindow(runningCopy);
#endif
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == kShownAnswer;
}
