/*
 * Exercises FilePreferenceStore on real files in a temporary folder: typed reads, the gathering of
 * writes into snapshots, and the way a file or record it cannot read is kept aside. Writes of one
 * event loop turn are saved together in a later one, or at once by flush(), and completions and
 * notices are delivered by the event loop. Results are checked by opening a second store on the
 * same path or by parsing the file, so that they come from the disk. The last tests kill a helper
 * process in the middle of its work to show that the file is replaced as a whole.
 */
#include "file_preference_store.h"
#include "support/event_loop.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    // Nothing creates this file up front, so a test that does not call writeFile() starts without
    // one.
    QString path() const { return dir.filePath(QStringLiteral("preferences.json")); }

    // Puts bytes on the disk past the store, replacing what was there. Tests call it before they
    // open a store, which then meets the file as if an earlier run had left it.
    void writeFile(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as empty, so a missing copy fails a comparison of bytes
    // and a missing progress file parses to an empty object.
    QByteArray readFile(const QString& filePath) const
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each test gets a new folder, deleted at its end together with all copies set aside in it.
    QTemporaryDir dir;
};

TEST_F(FilePreferenceStoreTest, TypedValuesSurviveAReopen)
{
    // Far above 2^53 a double can no longer hold every integer: 2^62 + 7 would come back as 2^62
    // if it went through one on the way to the file or back.
    const qint64 big = (qint64(1) << 62) + 7;
    {
        // The scope ends without a flush(), so destroying the store has to be enough to bring
        // pending writes to the disk.
        FilePreferenceStore store(path());
        store.setInt(QStringLiteral("coins"), big);
        store.setInt(QStringLiteral("negative"), -20);
        store.setString(QStringLiteral("name"), QStringLiteral("🪙 magic_wand"));
        store.setStringList(QStringLiteral("ids"), {QStringLiteral("b"), QStringLiteral("a")});
        store.setStringList(QStringLiteral("empty"), {});
    }
    FilePreferenceStore store(path());
    EXPECT_EQ(store.getInt(QStringLiteral("coins")), big);
    EXPECT_EQ(store.getInt(QStringLiteral("negative")), -20);
    EXPECT_EQ(store.getString(QStringLiteral("name")), QStringLiteral("🪙 magic_wand"));
    EXPECT_EQ(store.getStringList(QStringLiteral("ids")), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    // An optional without a value is not equal to an empty list, so this also proves that a stored
    // empty list is told apart from a missing key.
    EXPECT_EQ(store.getStringList(QStringLiteral("empty")), QStringList());
    EXPECT_FALSE(store.getInt(QStringLiteral("missing")).has_value());
}

TEST_F(FilePreferenceStoreTest, AValueOfAnotherTypeReadsAsAbsent)
{
    writeFile(R"({"int_as_text": "12", "fraction": 1.5, "text_as_int": 3, "mixed_list": ["a", 1], "list": "a"})");
    FilePreferenceStore store(path());
    EXPECT_FALSE(store.getInt(QStringLiteral("int_as_text")).has_value());
    EXPECT_FALSE(store.getInt(QStringLiteral("fraction")).has_value());
    EXPECT_FALSE(store.getString(QStringLiteral("text_as_int")).has_value());
    EXPECT_EQ(store.getStringList(QStringLiteral("mixed_list")), QStringList{QStringLiteral("a")})
        << "a list keeps its good items";
    EXPECT_FALSE(store.getStringList(QStringLiteral("list")).has_value());
    // The failed read as text did not spoil the record: the getter of the right type still finds
    // 3.
    EXPECT_EQ(store.getInt(QStringLiteral("text_as_int")), 3);
}

// Counts the saves that reach the step of opening a new file.
struct SaveCounter {
    // The returned function keeps a pointer to this counter, so the counter has to outlive the
    // store that uses it.
    SaveFaultHook hook()
    {
        return [this](SaveStep step) -> std::optional<SaveFailure> {
            if (step == SaveStep::open)
                ++saves;
            // No failure is reported, so the save goes on as usual and is merely counted.
            return std::nullopt;
        };
    }
    // Atomic, so the count stays right if the hook runs on another thread than the test that reads
    // it.
    std::atomic<int> saves = 0;
};

TEST_F(FilePreferenceStoreTest, WritesOfOneTurnReachTheDiskAsOneSnapshot)
{
    // Declared before the store, and therefore destroyed after it, because the store may still
    // call the hook while it shuts down.
    SaveCounter counter;
    FilePreferenceStore store(path(), counter.hook());
    QObject context;
    int completed = 0;
    const auto done = [&completed](bool ok) { completed += ok ? 1 : 0; };
    store.setInt(QStringLiteral("zephyrix_total_coins"), 450, &context, done);
    store.setStringList(QStringLiteral("zephyrix_unlocked_shooters"), {QStringLiteral("safety_bow")}, &context, done);
    store.setString(QStringLiteral("zephyrix_active_shooter"), QStringLiteral("safety_bow"), &context, done);
    // Each of the three writes gets its own successful completion, though the counter shows that
    // the file was opened for saving only once.
    ASSERT_TRUE(runEventsUntil([&] { return completed == 3; }));
    EXPECT_EQ(counter.saves, 1);

    store.setInt(QStringLiteral("zephyrix_total_coins"), 460);
    // flush() saves before it returns, so the count can be checked without running any events.
    store.flush();
    EXPECT_EQ(counter.saves, 2) << "a later turn is a snapshot of its own";
    EXPECT_EQ(FilePreferenceStore(path()).getString(QStringLiteral("zephyrix_active_shooter")),
              QStringLiteral("safety_bow"));
}

TEST_F(FilePreferenceStoreTest, NoticesOfOpeningWaitForTheFirstListener)
{
    writeFile("{ not json");
    FilePreferenceStore store(path());
    // The file was set aside during construction, when nobody could be connected yet. Running
    // events here shows that the notice is held back and not sent into the void.
    drainEvents();
    QStringList notices;
    QObject::connect(&store, &FilePreferenceStore::playerNotice, [&notices](const QString& t) { notices.append(t); });
    ASSERT_TRUE(runEventsUntil([&] { return !notices.isEmpty(); }));
    EXPECT_TRUE(notices[0].contains(QFileInfo(store.setAsidePath()).fileName())) << notices[0].toStdString();
    QStringList later;
    QObject::connect(&store, &FilePreferenceStore::playerNotice, [&later](const QString& t) { later.append(t); });
    // The notice is used up by the first listener; one that connects later must not receive it
    // again.
    drainEvents();
    EXPECT_EQ(notices.size(), 1);
    EXPECT_TRUE(later.isEmpty());
}

struct SkippedRecordCase {
    const char* name;
    friend void PrintTo(const SkippedRecordCase& c, std::ostream* os) { *os << c.name; }
    QByteArray file;
    const char* key;
    // Selects the getter: getStringList when true, getInt otherwise. The record under the key is
    // valid JSON but does not fully fit that getter.
    bool readsAList;
};

class SkippedRecordTest : public FilePreferenceStoreTest, public ::testing::WithParamInterface<SkippedRecordCase> {};

// A record the game cannot read would be lost by the next save; the file is
// kept aside first, once, and the player is told where.
TEST_P(SkippedRecordTest, TheFileIsKeptAsideBeforeTheFirstSave)
{
    const SkippedRecordCase& c = GetParam();
    writeFile(c.file);
    FilePreferenceStore store(path());
    QStringList notices;
    QObject::connect(&store, &FilePreferenceStore::playerNotice, [&notices](const QString& t) { notices.append(t); });
    const QString key = QString::fromLatin1(c.key);
    // This read is what discovers the bad record. Without it the store would carry the record over
    // unchanged and make no copy.
    if (c.readsAList)
        store.getStringList(key);
    else
        store.getInt(key);
    // Capturing starts after the read, so the single line expected below comes from the saves.
    LogCapture log;
    // Each write is flushed on its own, so there are two saves and not one joint snapshot. Only
    // the first may make a copy; the second would otherwise add another file.
    store.setInt(QStringLiteral("zephyrix_high_score"), 5);
    store.flush();
    store.setInt(QStringLiteral("zephyrix_high_score"), 6);
    store.flush();
    drainEvents();

    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("preferences.json.unreadable-*")});
    ASSERT_EQ(kept.size(), 1) << "one copy, before the first save only";
    // The copy is compared byte for byte with what was there at the start, so it holds the record
    // as the player had it, not the store's reading of it.
    EXPECT_EQ(readFile(dir.filePath(kept[0])), c.file);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(kept[0])) << notices[0].toStdString();
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_EQ(FilePreferenceStore(path()).getInt(QStringLiteral("zephyrix_high_score")), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SkippedRecordTest,
    ::testing::Values(SkippedRecordCase{"coins_as_text", R"({"zephyrix_total_coins": "777"})", "zephyrix_total_coins", false},
                      SkippedRecordCase{"coins_as_fraction", R"({"zephyrix_total_coins": 7.5})", "zephyrix_total_coins", false},
                      SkippedRecordCase{"list_with_a_bad_item", R"({"ids": ["safety_bow", 4, "magic_wand"]})", "ids", true},
                      SkippedRecordCase{"list_as_text", R"({"ids": "safety_bow"})", "ids", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePreferenceStoreTest, AFileReadWithoutASkipIsNeverCopied)
{
    writeFile(R"({"zephyrix_total_coins": 70, "ids": ["a"], "unknown_to_the_game": [1, {"x": 2}]})");
    FilePreferenceStore store(path());
    EXPECT_EQ(store.getInt(QStringLiteral("zephyrix_total_coins")), 70);
    EXPECT_EQ(store.getStringList(QStringLiteral("ids")), QStringList{QStringLiteral("a")});
    // A missing key is not a skipped record, so asking for it must not cause a copy either.
    EXPECT_FALSE(store.getInt(QStringLiteral("absent")).has_value());
    store.setInt(QStringLiteral("zephyrix_total_coins"), 80);
    store.flush();
    // Lists the whole folder, so neither a copy set aside nor a leftover temporary file of the
    // save would go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
    const QJsonObject onDisk = QJsonDocument::fromJson(readFile(path())).object();
    EXPECT_EQ(onDisk.value(QStringLiteral("unknown_to_the_game")).toArray().size(), 2) << "records it never read stay";
}

TEST_F(FilePreferenceStoreTest, AFileOfJustUnderTheLimitIsRead)
{
    // The JSON around the padding takes 38 bytes, so the file ends up 62 bytes below the limit.
    const QByteArray padding(kMaxProgressFileBytes - 100, 'p');
    writeFile(R"({"zephyrix_total_coins": 5, "pad": ")" + padding + R"("})");
    FilePreferenceStore store(path());
    EXPECT_TRUE(store.setAsidePath().isEmpty());
    EXPECT_EQ(store.getInt(QStringLiteral("zephyrix_total_coins")), 5);
}

TEST_F(FilePreferenceStoreTest, CompletionRunsLaterAndTheNewestValueWins)
{
    FilePreferenceStore store(path());
    QObject context;
    int completed = 0;
    // All 200 writes fall into one turn. Each completion must still run and report success,
    // although only the last value has to be found in the file.
    for (int i = 1; i <= 200; ++i)
        store.setInt(QStringLiteral("seq"), i, &context, [&completed](bool ok) { completed += ok ? 1 : 0; });
    EXPECT_EQ(completed, 0) << "a completion ran inside the write call";
    ASSERT_TRUE(runEventsUntil([&] { return completed == 200; }));
    const QJsonObject onDisk = QJsonDocument::fromJson(readFile(path())).object();
    EXPECT_EQ(onDisk.value(QStringLiteral("seq")).toInteger(), 200);
}

TEST_F(FilePreferenceStoreTest, CompletionIsDroppedWhenItsContextIsGone)
{
    FilePreferenceStore store(path());
    bool ran = false;
    {
        // The context is destroyed while the write is pending. The flush and the drain below then
        // give the completion every chance to run, yet it must be dropped, as its captures might
        // be gone by then.
        QObject context;
        store.setInt(QStringLiteral("a"), 1, &context, [&ran](bool) { ran = true; });
    }
    store.flush();
    drainEvents();
    EXPECT_FALSE(ran);
}

TEST_F(FilePreferenceStoreTest, MissingFolderIsCreatedOnTheFirstWrite)
{
    const QString nested = dir.filePath(QStringLiteral("a/b/c/preferences.json"));
    FilePreferenceStore store(nested);
    // Opening and reading have to cope with the missing folder and find nothing; the write below
    // then creates a, b and c.
    EXPECT_FALSE(store.getInt(QStringLiteral("x")).has_value());
    store.setInt(QStringLiteral("x"), 5);
    store.flush();
    EXPECT_EQ(FilePreferenceStore(nested).getInt(QStringLiteral("x")), 5);
}

struct BadFileCase {
    const char* name;
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
    QByteArray bytes;
};

class UnreadableFileTest : public FilePreferenceStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(UnreadableFileTest, IsKeptAsideNeverOverwrittenAndLoggedOnce)
{
    writeFile(GetParam().bytes);
    LogCapture log;
    FilePreferenceStore store(path());
    // The store starts empty after a bad file instead of refusing to work.
    EXPECT_FALSE(store.getInt(QStringLiteral("zephyrix_total_coins")).has_value());
    ASSERT_FALSE(store.setAsidePath().isEmpty());
    EXPECT_EQ(readFile(store.setAsidePath()), GetParam().bytes);
    EXPECT_EQ(log.lines().size(), 1);

    // The path is free again, so the save creates a new file there, and the one set aside must
    // keep its bytes.
    store.setInt(QStringLiteral("zephyrix_total_coins"), 9);
    store.flush();
    EXPECT_EQ(readFile(store.setAsidePath()), GetParam().bytes);
    EXPECT_EQ(FilePreferenceStore(path()).getInt(QStringLiteral("zephyrix_total_coins")), 9);
}

// The garbage is given with its length because it begins with a zero byte, at which a plain C
// string would end. The array is valid JSON but not an object. The last case is a valid object
// that is refused for its size alone: its padding fills the limit, and the characters around it
// exceed it.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(BadFileCase{"truncated_json", R"({"zephyrix_total_coins": 12)"},
                                           BadFileCase{"binary_garbage", QByteArray("\x00\xff\x13garbage", 10)},
                                           BadFileCase{"json_array", "[1, 2, 3]"},
                                           BadFileCase{"empty_file", ""},
                                           BadFileCase{"larger_than_a_megabyte",
                                                       R"({"pad": ")" + QByteArray(kMaxProgressFileBytes, 'p') +
                                                           R"("})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePreferenceStoreTest, AFileThatCannotBeOpenedIsMovedAsideToo)
{
    // A folder where the file should be cannot be read, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("preferences.json")));
    LogCapture log;
    FilePreferenceStore store(path());
    // The folder itself was moved, so its name is free for the regular file saved below.
    EXPECT_TRUE(QFileInfo(store.setAsidePath()).isDir());
    EXPECT_EQ(log.lines().size(), 1);
    store.setInt(QStringLiteral("k"), 1);
    store.flush();
    EXPECT_EQ(FilePreferenceStore(path()).getInt(QStringLiteral("k")), 1);
}

#ifdef Q_OS_UNIX
struct NonRegularCase {
    const char* name;
    friend void PrintTo(const NonRegularCase& c, std::ostream* os) { *os << c.name; }
    // When true, preferences.json is a link to a pipe of another name, so a check that looks only
    // at the link and not at its target would miss it.
    bool throughSymlink;
};

class NonRegularFileTest : public FilePreferenceStoreTest, public ::testing::WithParamInterface<NonRegularCase> {};

// Opening a FIFO for reading waits for a writer: the start would hang before
// any window. It is kept aside like an unreadable file instead.
TEST_P(NonRegularFileTest, AFifoIsKeptAsideWithoutWaiting)
{
    const QString fifo = dir.filePath(GetParam().throughSymlink ? QStringLiteral("pipe") : QStringLiteral("preferences.json"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    if (GetParam().throughSymlink) {
        ASSERT_TRUE(QFile::link(fifo, path()));
    }
    LogCapture log;
    QStringList notices;
    QThread* const testThread = QThread::currentThread();
    // Opens the store on another thread, so that a wait on the pipe would block that thread only
    // and the test can give up after 20 seconds.
    auto opening = std::async(std::launch::async, [this, testThread] {
        auto store = std::make_unique<FilePreferenceStore>(path());
        // A QObject can be moved away only from the thread it lives in, so the handover happens
        // here. From then on its events are delivered by the test's event loop.
        store->moveToThread(testThread);
        return store;
    });
    if (opening.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // Give the waiting reader a writer, so the test can end.
        QFile writer(fifo);
        // Opening the writing end releases the blocked reader, and closing it gives the reader an
        // end of file. This must happen before the function is left, because the future of
        // std::async waits for its task when destroyed.
        writer.open(QIODevice::WriteOnly);
        writer.close();
        opening.wait();
        FAIL() << "opening the store waited on the FIFO";
    }
    std::unique_ptr<FilePreferenceStore> store = opening.get();
    QObject::connect(store.get(), &FilePreferenceStore::playerNotice, [&](const QString& text) { notices.append(text); });
    EXPECT_TRUE(store->isWritable());
    ASSERT_FALSE(store->setAsidePath().isEmpty());
    // With a link, it is the link that was moved aside and not the pipe behind it.
    EXPECT_TRUE(QFileInfo(store->setAsidePath()).isSymLink() == GetParam().throughSymlink);
    EXPECT_EQ(log.lines().size(), 1);
    // The listener was connected only after the store had been opened, so this also relies on the
    // notice being kept for it.
    EXPECT_TRUE(runEventsUntil([&] { return notices.size() == 1; }));
    store->setInt(QStringLiteral("k"), 1);
    store->flush();
    // The save put a regular file in place of the pipe and did not write into it.
    EXPECT_TRUE(QFileInfo(path()).isFile());
    EXPECT_EQ(FilePreferenceStore(path()).getInt(QStringLiteral("k")), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, NonRegularFileTest,
                         ::testing::Values(NonRegularCase{"fifo", false}, NonRegularCase{"symlink_to_a_fifo", true}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

// Kills a process that saves without pause at many different moments; the
// file on disk must always be one whole snapshot.
TEST_F(FilePreferenceStoreTest, KilledWriterNeverLeavesATornFile)
{
    // Carried from round to round, as is the file, so the numbers have to keep growing although
    // each round starts a new process.
    qint64 lastSeen = 0;
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        child.start(QStringLiteral(PREFS_WRITER_CHILD), {path()});
        ASSERT_TRUE(child.waitForStarted(10000));
        // Waits for 1 to 5 lines in turn, so that kills come at different stages: round 7 waits
        // for at least 1 + 7 % 5 = 3 lines.
        const int linesBeforeKill = 1 + round % 5;
        int lines = 0;
        ASSERT_TRUE(runEventsUntil(
            [&] {
                while (child.canReadLine()) {
                    child.readLine();
                    ++lines;
                }
                // A child that ended by itself also stops the wait, so the check below can fail at
                // once with its error output instead of after 30 seconds.
                return lines >= linesBeforeKill || child.state() == QProcess::NotRunning;
            },
            30000));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        // kill() gives the child no chance to finish a save or clean up, unlike terminate(), which
        // it could handle.
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));

        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(readFile(path()), &error);
        // A file cut off in the middle of a save would fail to parse here.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << "round " << round << ": " << error.errorString().toStdString();
        const qint64 seq = document.object().value(QStringLiteral("seq")).toInteger();
        const QString blob = document.object().value(QStringLiteral("blob")).toString();
        EXPECT_GT(seq, lastSeen) << "round " << round;
        // The blob of the next save may already be in when its seq is not.
        EXPECT_TRUE(blob == QString::number(seq).repeated(40000) || blob == QString::number(seq + 1).repeated(40000))
            << "round " << round << ": blob of " << blob.size() << " characters";
        lastSeen = seq;
    }
}

// A purchase changes the balance, the owned list and the equipped launcher:
// killed at any moment after it, the file holds all three before or all three
// after, never a lower balance without the launcher.
TEST_F(FilePreferenceStoreTest, KilledRightAfterAPurchaseKeepsItWholeOrAbsent)
{
    const QJsonObject before{
        {QStringLiteral("zephyrix_total_coins"), 100000},
        {QStringLiteral("zephyrix_unlocked_shooters"), QJsonArray{QStringLiteral("safety_bow")}},
        {QStringLiteral("zephyrix_active_shooter"), QStringLiteral("safety_bow")},
        // Padding makes each write take a few milliseconds, so kills land between writes.
        {QStringLiteral("zephyrix_padding"), QString(600 * 1000, QLatin1Char('p'))},
    };
    // Only the keys a purchase changes. The comparison below takes its keys from here, which
    // leaves the padding out of it.
    const QJsonObject bought{
        {QStringLiteral("zephyrix_total_coins"), 100000 - 550},
        {QStringLiteral("zephyrix_unlocked_shooters"),
         QJsonArray{QStringLiteral("safety_bow"), QStringLiteral("bubble_blaster")}},
        {QStringLiteral("zephyrix_active_shooter"), QStringLiteral("bubble_blaster")},
    };
    int wholeAfter = 0;
    for (int round = 0; round < 16; ++round) {
        // Restores the state before the purchase, since the previous round may have left the new
        // one on the disk.
        writeFile(QJsonDocument(before).toJson());
        QProcess child;
        child.start(QStringLiteral(PREFS_WRITER_CHILD), {path(), QStringLiteral("purchase")});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(runEventsUntil([&] { return child.canReadLine() || child.state() == QProcess::NotRunning; }, 30000));
        // The child reports the purchase with this line, and the delay before the kill is counted
        // from the moment it is read.
        ASSERT_EQ(child.readLine().trimmed(), "bought") << child.readAllStandardError().toStdString();
        QElapsedTimer sinceBought;
        sinceBought.start();
        if (round < 15) {
            // Rounds 0 to 14 wait at least that many milliseconds, so round 0 kills at once and
            // round 14 after about 14 ms.
            runEventsUntil([&] { return sinceBought.elapsed() >= round; });
        } else {
            // The last round lets the purchase land, so both outcomes are seen.
            runEventsUntil([&] {
                const QJsonObject now = QJsonDocument::fromJson(readFile(path())).object();
                return now.value(QStringLiteral("zephyrix_active_shooter")) == QStringLiteral("bubble_blaster");
            });
        }
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));

        const QJsonObject onDisk = QJsonDocument::fromJson(readFile(path())).object();
        // The purchase does not touch the padding, so it has to be there in full whichever of the
        // two states was saved.
        ASSERT_EQ(onDisk.value(QStringLiteral("zephyrix_padding")), before.value(QStringLiteral("zephyrix_padding")))
            << "round " << round << ": the file is not a whole snapshot";
        const QStringList keys = bought.keys();
        const auto matches = [&](const QJsonObject& expected) {
            return std::all_of(keys.begin(), keys.end(),
                               [&](const QString& key) { return onDisk.value(key) == expected.value(key); });
        };
        // The padding is removed from a copy used for the failure message only, which would
        // otherwise be 600,000 characters long.
        QJsonObject shown = onDisk;
        shown.remove(QStringLiteral("zephyrix_padding"));
        // A mixture, such as 99450 coins with only safety_bow in the list, matches neither state
        // and fails.
        EXPECT_TRUE(matches(before) || matches(bought))
            << "killed " << round << " ms after the purchase: "
            << QJsonDocument(shown).toJson(QJsonDocument::Compact).toStdString();
        wholeAfter += matches(bought) ? 1 : 0;
    }
    // A file that still holds all the old values counts as whole too, so without this check the
    // test would pass even if no purchase were ever saved.
    EXPECT_GT(wholeAfter, 0) << "the purchase never reached the disk";
}

}  // namespace
