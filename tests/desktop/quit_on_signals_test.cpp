// A desktop logging out, `kill` and Ctrl+C end the game like closing its
// window: a real child that holds unsaved progress gets a real signal.
#include "single_copy_guard.h"
#include "support/event_loop.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

struct SignalCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in failures, not
    // the struct's raw bytes.
    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
    int signal;
};

class QuitOnSignalsTest : public ::testing::TestWithParam<SignalCase> {
protected:
    QString progressPath() const { return dir.filePath(QStringLiteral("preferences.json")); }

    // A new fixture is built for each signal, so neither run sees the other's progress file or
    // lock.
    QTemporaryDir dir;
    QTemporaryDir runtime;
};

TEST_P(QuitOnSignalsTest, SavesWhatIsPendingAndReleasesTheLock)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child builds its guard without naming a runtime folder, so the environment is what leads
    // it to this one.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(QUIT_SIGNAL_CHILD), {progressPath()});
    ASSERT_TRUE(child.waitForStarted(10000));
    // Waiting for an exit as well lets a child that returns early, say 3 for a lock it could not
    // claim, fail at once on the empty line.
    ASSERT_TRUE(runEventsUntil([&] { return child.canReadLine() || child.state() == QProcess::NotRunning; }, 30000));
    ASSERT_EQ(child.readLine().trimmed(), "held") << child.readAllStandardError().toStdString();
    // This guard only works out the path; it never claims, so the lock stays the child's.
    const QString lock = SingleCopyGuard(progressPath(), runtime.path()).lockPath();
    ASSERT_TRUE(QFileInfo::exists(lock));

    ASSERT_EQ(::kill(pid_t(child.processId()), GetParam().signal), 0);
    ASSERT_TRUE(runEventsUntil([&] { return child.state() == QProcess::NotRunning; }, 30000)) << "it kept running";
    // SIGTERM or SIGINT left at its default action would give CrashExit here.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "the signal ended it before it could save";
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    QFile file(progressPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "nothing was saved";
    // 1262 was only in memory at "held", so finding it here proves the flush on quitting ran.
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("zephyrix_total_coins")), 1262);
    EXPECT_FALSE(QFileInfo::exists(lock)) << "the lock file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitOnSignalsTest,
                         ::testing::Values(SignalCase{"sigterm", SIGTERM}, SignalCase{"sigint", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
