/*
 * Collects Qt log messages in one process-wide list: the installed handler appends under a mutex,
 * as messages may come from other threads, and the destructor puts the earlier handler back.
 */
#include "support/log_capture.h"

#include <QMutex>

namespace {

QMutex g_mutex;
QStringList g_lines;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_mutex);
    g_lines.append(message);
}

}  // namespace

LogCapture::LogCapture() : _previous(qInstallMessageHandler(capture))
{
    // The list outlives each object, so lines from an earlier capture are dropped here.
    clear();
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(_previous);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

void LogCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
}
