#include "progress_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcPreferences, "zephyrix.preferences")

namespace {

// The file's bytes, or why they could not be read.
struct ReadResult {
    QByteArray bytes;
    QString problem;
};

const QString kNotRegular = QStringLiteral("not a regular file");

// Opens `file` for reading only if it is a regular file. On Unix the open
// never blocks (a FIFO put there after the check would wait for a writer
// forever) and the check is made on what was opened.
QString openRegularFile(QFile& file)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return kNotRegular;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
#else
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
#endif
    return {};
}

ReadResult readWhole(const QString& filePath)
{
    QFile file(filePath);
    if (const QString problem = openRegularFile(file); !problem.isEmpty())
        return {{}, problem};
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(kMaxProgressFileBytes);
    if (file.size() > kMaxProgressFileBytes)
        return {{}, tooLarge};
    // A file that grows while it is read is cut off here rather than read on.
    QByteArray bytes = file.read(kMaxProgressFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    if (bytes.size() > kMaxProgressFileBytes)
        return {{}, tooLarge};
    return {std::move(bytes), {}};
}

std::optional<QJsonObject> parse(const QByteArray& bytes, QString& problem)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        problem = error.errorString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        problem = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    return document.object();
}

LoadedProgress setAside(const QString& filePath, const QString& reason)
{
    const QString target = asidePathFor(filePath);
    if (QFile::rename(filePath, target)) {
        qCWarning(lcPreferences).noquote() << "Progress file" << filePath << "could not be read (" + reason
                                           << "); kept it as" << target << "and started from defaults";
        return {{}, target, true};
    }
    qCWarning(lcPreferences).noquote() << "Progress file" << filePath << "could not be read (" + reason
                                       << ") nor moved aside; progress will not be saved this session";
    return {{}, {}, false};
}

}  // namespace

QString asidePathFor(const QString& filePath)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = filePath + QStringLiteral(".unreadable-") + stamp;
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    return target;
}

LoadedProgress loadProgressFile(const QString& filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return {};
    // A FIFO, socket, device or folder is never opened: some block the start.
    if (!info.isFile())
        return setAside(filePath, kNotRegular);
    const ReadResult read = readWhole(filePath);
    if (!read.problem.isEmpty())
        return setAside(filePath, read.problem);
    QString problem;
    std::optional<QJsonObject> values = parse(read.bytes, problem);
    if (!values)
        return setAside(filePath, problem);
    return {std::move(*values), {}, true};
}
