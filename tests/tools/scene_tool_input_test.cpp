/*
 * Runs the scene tool as a separate process on good and bad input and checks how it ends. Each
 * parameterized case loads a fixture, may edit its JSON, writes it to a temporary directory and
 * hands it to the shared run helper. The first suite checks the exit status, the error text and
 * whether an image appeared; the second checks how a refused value is quoted. A last test names a
 * snapshot that does not exist. The tool's path and the fixture directory come in as macros.
 */
#include "support/event_loop.h"
#include "support/json_edit.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A file that cannot be opened or parsed gives an empty object, which the tests assert against
// before they edit it.
QJsonObject fixture(const char* name)
{
    QFile file(QStringLiteral(ZEPHYRIX_SCENE_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

struct ToolRun {
    // Stays -1 when the tool does not finish in time, so a timeout cannot match an expected
    // status.
    int exitCode = -1;
    bool crashed = false;
    QString errors;
};

struct ToolCase {
    const char* name;
    friend void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }
    const char* scene;  // fixture the snapshot starts from
    // Edits the loaded fixture in place; left empty when the fixture or the arguments need no
    // edit.
    std::function<void(QJsonObject&)> spoil;
    QStringList arguments;  // after the command, snapshot and output
    const char* command;
    int exitCode;
    // Matched as a substring, so the wording around it may change freely.
    const char* named;  // the error text names this
};

class SceneToolFixture : public ::testing::Test {
protected:
    ToolRun run(const QStringList& arguments)
    {
        QProcess tool;
        tool.setProgram(QStringLiteral(ZEPHYRIX_SCENE_TOOL));
        tool.setArguments(arguments);
        tool.start();
        ToolRun result;
        // Events are pumped while waiting, since QProcess learns of the exit through the event
        // loop. On a timeout the default result goes back, and destroying the QProcess kills a
        // tool that still runs.
        if (!runEventsUntil([&] { return tool.state() == QProcess::NotRunning; }, 120000))
            return result;
        result.crashed = tool.exitStatus() == QProcess::CrashExit;
        result.exitCode = tool.exitCode();
        result.errors = QString::fromUtf8(tool.readAllStandardError());
        return result;
    }

    QTemporaryDir dir;
};

class SceneToolInputTest : public SceneToolFixture, public ::testing::WithParamInterface<ToolCase> {};

// Input the tool refuses ends with status 2 and a line naming what is wrong;
// a file it cannot read or write ends with status 1.
TEST_P(SceneToolInputTest, ExitsWithAStatusAndALineNamingTheFault)
{
    const ToolCase& c = GetParam();
    QJsonObject scene = fixture(c.scene);
    ASSERT_FALSE(scene.isEmpty());
    if (c.spoil)
        c.spoil(scene);
    const QString snapshot = dir.filePath(QStringLiteral("scene.json"));
    QFile file(snapshot);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scene).toJson());
    // Closing flushes the buffered JSON, so the tool reads a whole snapshot.
    file.close();

    const QString output = dir.filePath(QStringLiteral("scene.png"));
    // Gives a command line such as render scene.json scene.png --scale 64, with full paths for the
    // two files.
    const ToolRun result = run(QStringList{QLatin1String(c.command), snapshot, output} + c.arguments);
    EXPECT_FALSE(result.crashed) << result.errors.toStdString();
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QLatin1String(c.named))) << result.errors.toStdString();
    // A refused run must leave no image behind. gtest builds a new fixture object for each test,
    // so dir starts empty and an older image cannot be mistaken for this one.
    EXPECT_EQ(QFile::exists(output), c.exitCode == 0);
}

// The first row is the control, an unedited fixture that must render with status 0. The others
// bring in a fault by an edit or an option and expect status 2. The width 2147483648 is one more
// than a signed 32-bit int can hold.
const ToolCase kToolCases[] = {
    {"plain_render", "launcher-safety_bow-rest.json", {}, {}, "render", 0, ""},
    {"huge_frozen_scene", "freeze.json",
     [](QJsonObject& r) {
         // 100000 x 100000 is ten billion pixels, a count that no longer fits in 32 bits.
         r["width"] = 100000;
         r["height"] = 100000;
     },
     {}, "render", 2, "width"},
    {"frozen_width_of_two_to_the_31", "freeze.json", [](QJsonObject& r) { r["width"] = 2147483648.0; }, {}, "render",
     2, "width"},
    {"square_over_the_budget", "typical.json",
     [](QJsonObject& r) {
         // 16384 x 16384 makes 268435456 pixels; here the error must name the product, not one
         // side.
         r["width"] = 16384;
         r["height"] = 16384;
     },
     {}, "render", 2, "width x height"},
    {"negative_radius", "typical.json",
     [](QJsonObject& r) { r = withFirst(r, "balloons", [](QJsonObject& b) { b["radius"] = -30; }); }, {}, "render", 2,
     "balloons[0].radius"},
    {"negative_particle_size", "typical.json",
     [](QJsonObject& r) { r = withFirst(r, "particles", [](QJsonObject& p) { p["size"] = -5; }); }, {}, "render", 2,
     "particles[0].size"},
    {"long_text", "typical.json",
     [](QJsonObject& r) {
         r = withFirst(r, "floatingTexts", [](QJsonObject& t) { t["text"] = QString(100000, QLatin1Char('W')); });
     },
     {}, "render", 2, "floatingTexts[0].text"},
    {"scale_of_sixty_four", "launcher-safety_bow-rest.json", {}, {QStringLiteral("--scale"), QStringLiteral("64")},
     "render", 2, "--scale"},
    {"scale_not_a_number", "launcher-safety_bow-rest.json", {}, {QStringLiteral("--scale"), QStringLiteral("big")},
     "render", 2, "--scale"},
    {"scale_past_the_budget", "typical.json", {}, {QStringLiteral("--scale"), QStringLiteral("6")}, "render", 2,
     "--scale 6"},
    {"no_frames", "launcher-safety_bow-rest.json", {}, {QStringLiteral("--frames"), QStringLiteral("0")}, "bench", 2,
     "--frames"},
    {"wrong_format", "launcher-safety_bow-rest.json", [](QJsonObject& r) { r["format"] = "zephyrix-scene/9"; }, {},
     "render", 2, "format"},
};

// The row's name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, SceneToolInputTest, ::testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a terminal would act on: escape sequences, the bell, line breaks and
// direction overrides, then a value far too long to read.
const QString kHostile = QStringLiteral("\x1B]0;owned\a\x1B[2J\r\n\u202Eevil\u2066") + QString(100000, QLatin1Char('W'));

// Has no status or arguments, because each of these cases is a plain render that must end with
// status 2.
struct EchoCase {
    const char* name;
    friend void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }
    const char* scene;
    std::function<void(QJsonObject&)> spoil;
    // Must stand directly before the quoted value in the error text.
    const char* named;
};

// The same value goes into a top-level field and into a list item, so quoting is checked for both.
const EchoCase kEchoCases[] = {
    {"unknown_launcher", "typical.json", [](QJsonObject& r) { r["activeShooter"] = kHostile; },
     "activeShooter: unknown launcher "},
    {"unknown_balloon_kind", "typical.json",
     [](QJsonObject& r) { r = withFirst(r, "balloons", [](QJsonObject& b) { b["type"] = kHostile; }); },
     "balloons[0].type: unknown name "},
};

class SceneToolEchoTest : public SceneToolFixture, public ::testing::WithParamInterface<EchoCase> {};

// A refused value is quoted short, with every character a terminal would act
// on written as an escape.
TEST_P(SceneToolEchoTest, QuotesAShortEscapedPartOfTheValue)
{
    QJsonObject scene = fixture(GetParam().scene);
    ASSERT_FALSE(scene.isEmpty());
    // Called without a check for empty, so each row must bring a function.
    GetParam().spoil(scene);
    const QString snapshot = dir.filePath(QStringLiteral("scene.json"));
    QFile file(snapshot);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(scene).toJson());
    file.close();

    const ToolRun result = run({QStringLiteral("render"), snapshot, dir.filePath(QStringLiteral("scene.png"))});
    EXPECT_EQ(result.exitCode, 2) << result.errors.toStdString();
    // The quote keeps 80 characters, counted before escaping: the control part has 22, so 58 W
    // follow. The total is 22 + 100000 = 100022.
    const QString quoted = QStringLiteral("\"\\x1B]0;owned\\x07\\x1B[2J\\x0D\\x0A\\u202Eevil\\u2066") +
                           QString(80 - 22, QLatin1Char('W')) + QStringLiteral("\"... (100022 characters)");
    EXPECT_TRUE(result.errors.contains(QLatin1String(GetParam().named) + quoted)) << result.errors.toStdString();
    // The escaped quote takes about 130 characters, so 400 leaves room for the words around it but
    // not for the full value.
    EXPECT_LT(result.errors.size(), 400);
    // The line feed is not in this list, as error text may end its own line with one; the match
    // above already demands the escaped form.
    for (const QChar raw : {QChar(0x1B), QChar(0x07), QChar(0x0D), QChar(0x202E), QChar(0x2066)})
        EXPECT_FALSE(result.errors.contains(raw)) << "a raw U+" << std::hex << int(raw.unicode()) << " reached the terminal";
}

INSTANTIATE_TEST_SUITE_P(Values, SceneToolEchoTest, ::testing::ValuesIn(kEchoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneToolInputFileTest, AMissingSnapshotIsAFailureNotARefusal)
{
    QTemporaryDir dir;
    QProcess tool;
    tool.start(QStringLiteral(ZEPHYRIX_SCENE_TOOL),
               {QStringLiteral("render"), dir.filePath(QStringLiteral("absent.json")),
                dir.filePath(QStringLiteral("x.png"))});
    // A timeout stops the test here, as the exit code means nothing while the process runs.
    ASSERT_TRUE(runEventsUntil([&] { return tool.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("cannot read")));
}

}  // namespace
