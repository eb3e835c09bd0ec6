#include "single_copy_guard.h"
#include "support/event_loop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test has a runtime folder of its own (its children inherit it), apart
// from the data folder that holds the progress file.
class SingleCopyGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        _previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        ASSERT_EQ(SingleCopyGuard::runtimeFolder(), runtime.path());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", _previousRuntime); }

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
    QTemporaryDir runtime;

private:
    QByteArray _previousRuntime;
};

TEST_F(SingleCopyGuardTest, ALaterStartFindsTheRunningCopyAndBringsItForward)
{
    QProcess holder;
    ASSERT_TRUE(startHolder(holder));
    SingleCopyGuard later(progressPath());
    EXPECT_EQ(later.claim(), SingleCopyGuard::Claim::alreadyRunning);
    EXPECT_TRUE(QFileInfo::exists(later.lockPath()));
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

// Wine gives the first process of each session the same id, so a copy that died
// leaves a lock naming the id the next copy runs under.
TEST_F(SingleCopyGuardTest, ALockNamingThisProcessIsTakenOver)
{
    const QString lockPath = progressPath() + QStringLiteral(".lock");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockPath).absolutePath()));
    QByteArray leftBehind;
    {
        QLockFile lock(lockPath);
        ASSERT_TRUE(lock.tryLock(0));
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        leftBehind = file.readAll();
    }
    QFile file(lockPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(leftBehind);
    file.close();

    SingleCopyGuard guard(progressPath());
    EXPECT_EQ(guard.claim(), SingleCopyGuard::Claim::first);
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
    const QString lock = first->lockPath();
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_EQ(second.claim(), SingleCopyGuard::Claim::first);
}

// A full data disk (here a file where the data folder should be, which no
// one can write below) leaves the lock and the socket, in the runtime folder,
// working.
TEST_F(SingleCopyGuardTest, AnUnwritableDataFolderDoesNotSwitchTheGuardOff)
{
    QFile blocker(dir.filePath(QStringLiteral("Zephyrix")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleCopyGuard first(progressPath());
    ASSERT_EQ(first.claim(), SingleCopyGuard::Claim::first);
    EXPECT_EQ(QFileInfo(first.lockPath()).absolutePath(), runtime.path());
    SingleCopyGuard second(progressPath());
    EXPECT_EQ(second.claim(), SingleCopyGuard::Claim::alreadyRunning);
}

// The socket is no predictable name in the shared temporary folder: it is in
// the runtime folder, and only its owner may connect.
TEST_F(SingleCopyGuardTest, TheSocketIsInTheRuntimeFolderForItsOwnerOnly)
{
    SingleCopyGuard guard(progressPath());
    ASSERT_EQ(guard.claim(), SingleCopyGuard::Claim::first);
    const QFileInfo socket(guard.serverName());
    EXPECT_EQ(socket.absolutePath(), runtime.path());
    ASSERT_TRUE(socket.exists()) << guard.serverName().toStdString();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(socket.permissions() & others, QFile::Permissions()) << std::hex << int(socket.permissions());
}

struct PlaceCase {
    const char* name;
    friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
    bool runtimeFolder;  // else none, as on systems without one
    bool blocked;  // a file stands where the lock's folder should be
    SingleCopyGuard::Claim claim;
};

const PlaceCase kPlaces[] = {
    {"no_runtime_folder_lock_beside_the_progress_file", false, false, SingleCopyGuard::Claim::first},
    {"no_runtime_folder_and_no_data_folder", false, true, SingleCopyGuard::Claim::unguarded},
    {"runtime_folder_that_cannot_hold_files", true, true, SingleCopyGuard::Claim::unguarded},
};

class LockPlaceTest : public SingleCopyGuardTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(LockPlaceTest, TheLockIsWhereItCanBeOrTheGameRunsUnguarded)
{
    const PlaceCase& c = GetParam();
    const QString blocked = dir.filePath(QStringLiteral("Zephyrix"));
    if (c.blocked) {
        QFile blocker(blocked);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // Even root cannot make anything below a file.
    const QString runtimeFolder = c.runtimeFolder ? blocked + QStringLiteral("/runtime") : QString();
    SingleCopyGuard guard(progressPath(), runtimeFolder);
    EXPECT_EQ(guard.claim(), c.claim);
    if (!c.runtimeFolder) {
        EXPECT_EQ(guard.lockPath(), progressPath() + QStringLiteral(".lock"));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, LockPlaceTest, ::testing::ValuesIn(kPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
