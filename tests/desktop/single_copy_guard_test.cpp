#include "single_copy_guard.h"
#include "support/event_loop.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SingleCopyGuardTest : public ::testing::Test {
protected:
    QString progressPath() const { return dir.filePath(QStringLiteral("Zephyrix/preferences.json")); }

    // Starts a copy in its own process and waits for its first line.
    ::testing::AssertionResult startHolder(QProcess& holder, const QStringList& extra = {})
    {
        holder.start(QStringLiteral(COPY_GUARD_CHILD), QStringList{progressPath()} + extra);
        if (!holder.waitForStarted(10000))
            return ::testing::AssertionFailure() << "the holder did not start";
        if (!runEventsUntil([&] { return holder.canReadLine() || holder.state() == QProcess::NotRunning; }, 20000))
            return ::testing::AssertionFailure() << "the holder said nothing";
        const QByteArray line = holder.readLine().trimmed();
        if (line != "first")
            return ::testing::AssertionFailure() << "the holder says \"" << line.toStdString() << '"';
        return ::testing::AssertionSuccess();
    }

    static void stop(QProcess& holder)
    {
        holder.kill();
        holder.waitForFinished(10000);
    }

    QTemporaryDir dir;
};

TEST_F(SingleCopyGuardTest, ALaterStartFindsTheRunningCopyAndBringsItForward)
{
    QProcess holder;
    ASSERT_TRUE(startHolder(holder));
    SingleCopyGuard later(progressPath());
    EXPECT_EQ(later.claim(), SingleCopyGuard::Claim::alreadyRunning);
    EXPECT_TRUE(QFileInfo::exists(progressPath() + QStringLiteral(".lock")));
    EXPECT_TRUE(later.askRunningCopyToShow(10000));
    EXPECT_TRUE(runEventsUntil([&] { return holder.canReadLine(); }));
    EXPECT_EQ(holder.readLine().trimmed(), "show requested");
    stop(holder);
}

TEST_F(SingleCopyGuardTest, TheLockOfACopyThatDiedIsTakenOver)
{
    QProcess holder;
    ASSERT_TRUE(startHolder(holder));
    stop(holder);
    SingleCopyGuard next(progressPath());
    EXPECT_EQ(next.claim(), SingleCopyGuard::Claim::first);
    // Its socket was left behind too, and this copy answers on it now.
    QProcess third;
    third.start(QStringLiteral(COPY_GUARD_CHILD), {progressPath()});
    ASSERT_TRUE(third.waitForStarted(10000));
    ASSERT_TRUE(runEventsUntil([&] { return third.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(third.readLine().trimmed(), "already running");
    EXPECT_EQ(third.exitCode(), 1);
}

TEST_F(SingleCopyGuardTest, ACopyThatDoesNotAnswerIsStillRunning)
{
    QProcess holder;
    ASSERT_TRUE(startHolder(holder, {QStringLiteral("silent")}));
    SingleCopyGuard later(progressPath());
    EXPECT_EQ(later.claim(), SingleCopyGuard::Claim::alreadyRunning);
    EXPECT_FALSE(later.askRunningCopyToShow(300));
    stop(holder);
}

TEST_F(SingleCopyGuardTest, ClosingTheFirstCopyFreesTheLock)
{
    auto first = std::make_unique<SingleCopyGuard>(progressPath());
    ASSERT_EQ(first->claim(), SingleCopyGuard::Claim::first);
    SingleCopyGuard second(progressPath());
    EXPECT_EQ(second.claim(), SingleCopyGuard::Claim::alreadyRunning);
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(progressPath() + QStringLiteral(".lock")));
    EXPECT_EQ(second.claim(), SingleCopyGuard::Claim::first);
}

TEST_F(SingleCopyGuardTest, NoPlaceForALockMeansRunningUnguarded)
{
    // A file where the folder should be: no lock can be made below it, even by root.
    QFile blocker(dir.filePath(QStringLiteral("Zephyrix")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleCopyGuard guard(progressPath());
    EXPECT_EQ(guard.claim(), SingleCopyGuard::Claim::unguarded);
}

}  // namespace
