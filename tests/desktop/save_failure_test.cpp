// Saves that fail: whatever step fails, the last saved file stays whole, the
// write reports failure, the player hears of it once, and the newest values
// are saved once the disk takes them again.
#include "file_preference_store.h"
#include "support/event_loop.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 coinsIn(const QString& path)
{
    return QJsonDocument::fromJson(readBytes(path)).object().value(QStringLiteral("zephyrix_total_coins")).toInteger();
}

// A store on a folder whose file holds 100 coins, with the notices it sends.
class SavingFixture : public ::testing::Test {
protected:
    void openOn(const QString& folder, SaveFaultHook hook = {})
    {
        _path = folder + QStringLiteral("/preferences.json");
        QFile file(_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kSaved), kSaved.size());
        file.close();
        store = std::make_unique<FilePreferenceStore>(_path, std::move(hook));
        QObject::connect(store.get(), &FilePreferenceStore::playerNotice,
                         [this](const QString& text) { notices.append(text); });
    }

    // Sets the coins and waits for the write's outcome.
    std::optional<bool> saveCoins(qint64 coins)
    {
        std::optional<bool> outcome;
        QObject context;
        store->setInt(QStringLiteral("zephyrix_total_coins"), coins, &context, [&](bool ok) { outcome = ok; });
        runEventsUntil([&] { return outcome.has_value(); });
        drainEvents();
        return outcome;
    }

    // Only the progress file is in its folder: no new file was left behind.
    ::testing::AssertionResult folderHoldsOnlyTheFile() const
    {
        const QStringList names = QFileInfo(_path).dir().entryList(QDir::Files | QDir::Hidden);
        if (names == QStringList{QStringLiteral("preferences.json")})
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the folder holds " << names.join(QStringLiteral(", ")).toStdString();
    }

    void TearDown() override { store.reset(); }

    static inline const QByteArray kSaved = R"({"zephyrix_total_coins": 100})";
    // What a fault hook looks at; like the folder, it outlives the store and
    // its writer thread.
    QTemporaryDir dir;
    std::atomic<int> phase = 0;
    QString _path;
    std::unique_ptr<FilePreferenceStore> store;
    QStringList notices;
};

struct InjectedCase {
    const char* name;
    friend void PrintTo(const InjectedCase& c, std::ostream* os) { *os << c.name; }
    SaveStep step;
    SaveProblem problem;
    const char* reason;
    const char* told;  // what the player's notice says about the cause
};

const InjectedCase kInjected[] = {
    {"folder_cannot_be_made", SaveStep::makeFolder, SaveProblem::readOnly, "Permission denied", "read-only"},
    {"open_on_a_read_only_folder", SaveStep::open, SaveProblem::readOnly, "Permission denied", "read-only"},
    {"write_on_a_full_disk", SaveStep::write, SaveProblem::diskFull, "No space left on device", "the disk is full"},
    {"sync_fails", SaveStep::sync, SaveProblem::other, "Input/output error", "Input/output error"},
    {"rename_fails", SaveStep::commit, SaveProblem::other, "Device or resource busy", "Device or resource busy"},
};

class InjectedFailureTest : public SavingFixture, public ::testing::WithParamInterface<InjectedCase> {
protected:
    void SetUp() override
    {
        const InjectedCase& c = GetParam();
        openOn(dir.path(), [this, c](SaveStep step) -> std::optional<SaveFailure> {
            if (phase != 0 || step != c.step)
                return std::nullopt;
            return SaveFailure{step, c.problem, QString::fromUtf8(c.reason)};
        });
    }
};

TEST_P(InjectedFailureTest, KeepsTheOldFileTellsOnceAndSavesTheNewestLater)
{
    LogCapture log;
    EXPECT_EQ(saveCoins(200), false);
    EXPECT_EQ(readBytes(_path), kSaved) << "the last saved file was touched";
    EXPECT_TRUE(folderHoldsOnlyTheFile());
    EXPECT_EQ(saveCoins(300), false);
    EXPECT_EQ(readBytes(_path), kSaved);
    ASSERT_EQ(notices.size(), 1) << "told once however often it fails";
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("⚠️ Progress cannot be saved"))) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].contains(QString::fromUtf8(GetParam().told))) << notices[0].toStdString();
    ASSERT_EQ(log.lines().size(), 1) << "one line for one kind of failure";
    EXPECT_TRUE(log.lines()[0].contains(saveStepName(GetParam().step))) << log.lines()[0].toStdString();

    // Nothing new is written: the retry alone brings the newest value.
    phase = 1;
    EXPECT_TRUE(runEventsUntil([this] { return coinsIn(_path) == 300; }, 15000)) << "the retry never came";
    EXPECT_TRUE(folderHoldsOnlyTheFile());
    EXPECT_TRUE(runEventsUntil([&log] { return log.lines().last().endsWith(QStringLiteral("saved again")); }))
        << log.lines().last().toStdString();
    EXPECT_EQ(notices.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, InjectedFailureTest, ::testing::ValuesIn(kInjected),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavingFixture, EachKindOfFailureIsLoggedOnce)
{
    openOn(dir.path(), [this](SaveStep step) -> std::optional<SaveFailure> {
        if (phase < 2 && step == SaveStep::write)
            return SaveFailure{step, SaveProblem::diskFull, QStringLiteral("No space left on device")};
        if (phase >= 2 && step == SaveStep::open)
            return SaveFailure{step, SaveProblem::readOnly, QStringLiteral("Permission denied")};
        return std::nullopt;
    });
    LogCapture log;
    for (int i = 0; i < 4; ++i) {
        phase = i;
        EXPECT_EQ(saveCoins(200 + i), false);
    }
    EXPECT_EQ(log.lines().size(), 2) << log.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notices.size(), 1);
}

// An outage ends with a save that works: the next one is a new outage, told
// and logged like the first.
TEST_F(SavingFixture, AnOutageAfterARecoveryIsToldAndLoggedLikeTheFirst)
{
    openOn(dir.path(), [this](SaveStep step) -> std::optional<SaveFailure> {
        if (phase % 2 == 0 && step == SaveStep::write)
            return SaveFailure{step, SaveProblem::diskFull, QStringLiteral("No space left on device")};
        return std::nullopt;
    });
    LogCapture log;
    EXPECT_EQ(saveCoins(200), false);
    phase = 1;
    EXPECT_EQ(saveCoins(210), true);
    phase = 2;
    EXPECT_EQ(saveCoins(220), false);
    EXPECT_EQ(saveCoins(230), false);
    EXPECT_EQ(coinsIn(_path), 210);
    ASSERT_EQ(notices.size(), 2) << "one notice for each outage";
    EXPECT_EQ(notices[1], notices[0]);
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("saved again"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("could not be saved"))) << lines[2].toStdString();

    phase = 3;
    EXPECT_TRUE(runEventsUntil([this] { return coinsIn(_path) == 230; }, 15000)) << "the retry never came";
    EXPECT_EQ(notices.size(), 2);
}

#ifdef Q_OS_LINUX
// The real thing, where the test may mount a small filesystem of its own.
// It mounts with the system calls rather than the mount program: a child
// process started from this one (Qt starts it with a raw clone the thread
// checker cannot see) leaves ThreadSanitizer with a wrong picture of this
// thread's locks, and it then reports races in the writer that are not there.
class SmallFilesystemTest : public SavingFixture {
protected:
    void SetUp() override
    {
        mountPoint = dir.filePath(QStringLiteral("small"));
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        if (::mount("zephyrix-test", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0) {
            GTEST_SKIP() << "cannot mount a small filesystem here (needs root and mount permission): "
                         << std::strerror(errno);
        }
        mounted = true;
    }

    void TearDown() override
    {
        store.reset();
        if (mounted)
            ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    }

    bool remount(bool readOnly) const
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount(nullptr, QFile::encodeName(mountPoint).constData(), nullptr, flags, "size=64k") == 0;
    }

    // Fills the filesystem to the last byte; returns the filler's path.
    QString fill() const
    {
        const QString filler = mountPoint + QStringLiteral("/filler");
        QFile file(filler);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return {};
        const QByteArray block(512, 'f');
        while (file.write(block) == block.size()) {
        }
        return filler;
    }

    QString mountPoint;
    bool mounted = false;
};

TEST_F(SmallFilesystemTest, AFullDiskKeepsTheSavedFileAndSavesOnceThereIsRoom)
{
    openOn(mountPoint);
    const QString filler = fill();
    ASSERT_FALSE(filler.isEmpty());
    LogCapture log;
    EXPECT_EQ(saveCoins(200), false) << "a save on a full disk reported success";
    EXPECT_EQ(readBytes(_path), kSaved);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("the disk is full"))) << notices[0].toStdString();
    EXPECT_EQ(saveCoins(300), false);
    EXPECT_EQ(readBytes(_path), kSaved);

    ASSERT_TRUE(QFile::remove(filler));
    EXPECT_TRUE(runEventsUntil([this] { return coinsIn(_path) == 300; }, 15000)) << "the retry never came";
    EXPECT_EQ(FilePreferenceStore(_path).getInt(QStringLiteral("zephyrix_total_coins")), 300);

    // Full again: a second outage is told like the first.
    ASSERT_FALSE(fill().isEmpty());
    EXPECT_EQ(saveCoins(400), false);
    EXPECT_EQ(coinsIn(_path), 300);
    ASSERT_EQ(notices.size(), 2) << "the second outage was silent";
    EXPECT_TRUE(notices[1].contains(QStringLiteral("the disk is full"))) << notices[1].toStdString();
}

TEST_F(SmallFilesystemTest, AReadOnlyFilesystemIsNamedAsSuch)
{
    openOn(mountPoint);
    ASSERT_TRUE(remount(true));
    EXPECT_EQ(saveCoins(200), false);
    EXPECT_EQ(readBytes(_path), kSaved);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QStringLiteral("read-only"))) << notices[0].toStdString();

    ASSERT_TRUE(remount(false));
    EXPECT_TRUE(runEventsUntil([this] { return coinsIn(_path) == 200; }, 15000));
}

#endif

}  // namespace
