/*
 * Gives a test a scoped capture of Qt's log: it starts on construction and ends on destruction,
 * and copying is barred because each copy would restore the handler again.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    int count(const QString& line) const { return lines().count(line); }
    void clear();

private:
    QtMessageHandler _previous;
};
