#include "file_preference_store.h"
#include "support/event_loop.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("preferences.json")); }

    void writeFile(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString& filePath) const
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(FilePreferenceStoreTest, TypedValuesSurviveAReopen)
{
    const qint64 big = (qint64(1) << 62) + 7;
    {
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
    EXPECT_FALSE(store.getStringList(QStringLiteral("mixed_list")).has_value());
    EXPECT_FALSE(store.getStringList(QStringLiteral("list")).has_value());
    EXPECT_EQ(store.getInt(QStringLiteral("text_as_int")), 3);
}

TEST_F(FilePreferenceStoreTest, CompletionRunsLaterAndTheNewestValueWins)
{
    FilePreferenceStore store(path());
    QObject context;
    int completed = 0;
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
    EXPECT_FALSE(store.getInt(QStringLiteral("zephyrix_total_coins")).has_value());
    ASSERT_FALSE(store.setAsidePath().isEmpty());
    EXPECT_EQ(readFile(store.setAsidePath()), GetParam().bytes);
    EXPECT_EQ(log.lines().size(), 1);

    store.setInt(QStringLiteral("zephyrix_total_coins"), 9);
    store.flush();
    EXPECT_EQ(readFile(store.setAsidePath()), GetParam().bytes);
    EXPECT_EQ(FilePreferenceStore(path()).getInt(QStringLiteral("zephyrix_total_coins")), 9);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFileTest,
                         ::testing::Values(BadFileCase{"truncated_json", R"({"zephyrix_total_coins": 12)"},
                                           BadFileCase{"binary_garbage", QByteArray("\x00\xff\x13garbage", 10)},
                                           BadFileCase{"json_array", "[1, 2, 3]"},
                                           BadFileCase{"empty_file", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePreferenceStoreTest, AFileThatCannotBeOpenedIsMovedAsideToo)
{
    // A folder where the file should be cannot be read, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("preferences.json")));
    LogCapture log;
    FilePreferenceStore store(path());
    EXPECT_TRUE(QFileInfo(store.setAsidePath()).isDir());
    EXPECT_EQ(log.lines().size(), 1);
    store.setInt(QStringLiteral("k"), 1);
    store.flush();
    EXPECT_EQ(FilePreferenceStore(path()).getInt(QStringLiteral("k")), 1);
}

// Kills a process that saves without pause at many different moments; the
// file on disk must always be one whole snapshot.
TEST_F(FilePreferenceStoreTest, KilledWriterNeverLeavesATornFile)
{
    qint64 lastSeen = 0;
    for (int round = 0; round < 12; ++round) {
        QProcess child;
        child.start(QStringLiteral(PREFS_WRITER_CHILD), {path()});
        ASSERT_TRUE(child.waitForStarted(10000));
        const int linesBeforeKill = 1 + round % 5;
        int lines = 0;
        ASSERT_TRUE(runEventsUntil(
            [&] {
                while (child.canReadLine()) {
                    child.readLine();
                    ++lines;
                }
                return lines >= linesBeforeKill || child.state() == QProcess::NotRunning;
            },
            30000));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));

        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(readFile(path()), &error);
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

}  // namespace
