// A second start of the game while it runs never opens the progress file: it
// brings the running window forward, or says the game is already running,
// and ends with a non-zero status.
#include "game_process.h"
#include "single_copy_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SecondStartTest : public GameProcessTest {
protected:
    ::testing::AssertionResult endsWithAFailure(QProcess& process, const QByteArray& line)
    {
        if (!runEventsUntil([&] { return process.state() == QProcess::NotRunning; }, 60000))
            return ::testing::AssertionFailure() << "the second start kept running";
        // Windows ends the lines of a text stream with \r\n.
        const QByteArray said = process.readAllStandardError().replace("\r\n", "\n");
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() == 0)
            return ::testing::AssertionFailure() << "it ended with status " << process.exitCode();
        if (!said.contains(line))
            return ::testing::AssertionFailure() << "it said: " << said.toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SecondStartTest, BringsTheRunningWindowForwardAndEnds)
{
    startGame(first);
    QByteArray firstSaid;
    const auto firstSays = [&](const QByteArray& part) {
        firstSaid += first.readAllStandardError();
        return firstSaid.contains(part) || first.state() == QProcess::NotRunning;
    };
    // The first copy answers between frames, once it has started: ask until it does.
    SingleCopyGuard probe(progressPath());
    ASSERT_TRUE(runEventsUntil(
        [&] { return first.state() == QProcess::NotRunning || probe.askRunningCopyToShow(500); }, 60000));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(runEventsUntil([&] { return firstSays("asked for this window"); }, 10000));
    firstSaid.clear();

    startGame(second);
    EXPECT_TRUE(endsWithAFailure(second, "Zephyrix is already running; its window was brought to the front."));
    EXPECT_TRUE(runEventsUntil([&] { return firstSays("asked for this window"); }, 10000)) << firstSaid.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(SecondStartTest, SaysTheGameIsRunningWhenItsCopyDoesNotAnswer)
{
    // Opening the progress file would set this one aside.
    const QByteArray corrupt = "{ broken";
    QFile file(progressPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(corrupt);
    file.close();
    first.start(QStringLiteral(COPY_GUARD_CHILD), {progressPath(), QStringLiteral("silent")});
    ASSERT_TRUE(runEventsUntil([&] { return first.canReadLine() || first.state() == QProcess::NotRunning; }, 20000));
    ASSERT_EQ(first.readLine().trimmed(), "first");

    startGame(second);
    EXPECT_TRUE(endsWithAFailure(second, "Zephyrix is already running.\n"));
    EXPECT_EQ(QDir(progressFolder()).entryList({QStringLiteral("preferences.json*")}, QDir::Files),
              QStringList({QStringLiteral("preferences.json")}))
        << "the second start opened the progress file";
}

}  // namespace
