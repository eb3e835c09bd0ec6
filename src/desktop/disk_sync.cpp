#include "disk_sync.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <io.h>
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#ifdef Q_OS_WIN

// QSaveFile::commit calls FlushFileBuffers too, but drops its result; this
// one is checked, like fsync on POSIX.
bool syncFileToDisk(QFileDevice& file, QString& reason)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(file.handle()));
    if (handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle))
        return true;
    reason = qt_error_string(int(::GetLastError()));
    return false;
}

// NTFS journals the rename itself (MoveFileEx, as QSaveFile does it), and
// Windows offers no flush for a folder's entries.
void syncFolderToDisk(const QString& folder)
{
    Q_UNUSED(folder);
}

#else

bool syncFileToDisk(QFileDevice& file, QString& reason)
{
    if (::fsync(file.handle()) == 0)
        return true;
    reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

void syncFolderToDisk(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

#endif
