#pragma once

#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The game started as a player starts it, headless, with data and runtime
// folders of the test's own, so no real progress is near. The test's own
// probes look for the game's lock where the game keeps it.
class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(progressFolder()));
        ASSERT_TRUE(runtime.isValid());
        _previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", _previousRuntime);
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    QString progressFolder() const { return dir.filePath(QStringLiteral("Quillmoth/Zephyrix")); }
    QString progressPath() const { return progressFolder() + QStringLiteral("/preferences.json"); }

    QProcessEnvironment gameEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // A Windows program without a console writes its messages to the
        // debugger unless told otherwise; the tests read them.
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    void startGame(QProcess& process, const QStringList& arguments = {})
    {
        process.setProcessEnvironment(gameEnvironment());
        process.start(QStringLiteral(ZEPHYRIX_PROGRAM), arguments);
    }

    QTemporaryDir dir;
    QTemporaryDir runtime;
    QProcess first;
    QProcess second;

private:
    QByteArray _previousRuntime;
};
