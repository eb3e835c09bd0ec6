// The running game, sent SIGTERM (a desktop logging out, `kill`) or SIGINT
// (Ctrl+C in its terminal), ends as if its window was closed: status 0 and
// the single-copy lock released.
#include "game_process.h"
#include "single_copy_guard.h"

#include <QFileInfo>

#include <csignal>

namespace {

struct SignalCase {
    const char* name;
    friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
    int signal;
};

class SignalQuitTest : public GameProcessTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalQuitTest, EndsTheGameCleanly)
{
    startGame(first);
    SingleCopyGuard probe(progressPath());
    // Once it answers a later start, it runs its event loop.
    ASSERT_TRUE(runEventsUntil(
        [&] { return first.state() == QProcess::NotRunning || probe.askRunningCopyToShow(500); }, 60000));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(probe.lockPath()));

    ASSERT_EQ(::kill(pid_t(first.processId()), GetParam().signal), 0);
    ASSERT_TRUE(runEventsUntil([&] { return first.state() == QProcess::NotRunning; }, 60000)) << "it kept running";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << "the signal ended it without a shutdown";
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(probe.lockPath())) << "the lock file was left behind";
    EXPECT_EQ(SingleCopyGuard(progressPath()).claim(), SingleCopyGuard::Claim::first);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalQuitTest,
                         ::testing::Values(SignalCase{"sigterm", SIGTERM}, SignalCase{"sigint", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
