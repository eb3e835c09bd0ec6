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

QJsonObject fixture(const char* name)
{
    QFile file(QStringLiteral(ZEPHYRIX_SCENE_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

struct ToolRun {
    int exitCode = -1;
    bool crashed = false;
    QString errors;
};

struct ToolCase {
    const char* name;
    friend void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }
    const char* scene;  // fixture the snapshot starts from
    std::function<void(QJsonObject&)> spoil;
    QStringList arguments;  // after the command, snapshot and output
    const char* command;
    int exitCode;
    const char* named;  // the error text names this
};

class SceneToolInputTest : public ::testing::TestWithParam<ToolCase> {
protected:
    ToolRun run(const QStringList& arguments)
    {
        QProcess tool;
        tool.setProgram(QStringLiteral(ZEPHYRIX_SCENE_TOOL));
        tool.setArguments(arguments);
        tool.start();
        ToolRun result;
        if (!runEventsUntil([&] { return tool.state() == QProcess::NotRunning; }, 120000))
            return result;
        result.crashed = tool.exitStatus() == QProcess::CrashExit;
        result.exitCode = tool.exitCode();
        result.errors = QString::fromUtf8(tool.readAllStandardError());
        return result;
    }

    QTemporaryDir dir;
};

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
    file.close();

    const QString output = dir.filePath(QStringLiteral("scene.png"));
    const ToolRun result = run(QStringList{QLatin1String(c.command), snapshot, output} + c.arguments);
    EXPECT_FALSE(result.crashed) << result.errors.toStdString();
    EXPECT_EQ(result.exitCode, c.exitCode) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains(QLatin1String(c.named))) << result.errors.toStdString();
    EXPECT_EQ(QFile::exists(output), c.exitCode == 0);
}

const ToolCase kToolCases[] = {
    {"plain_render", "launcher-safety_bow-rest.json", {}, {}, "render", 0, ""},
    {"huge_frozen_scene", "freeze.json",
     [](QJsonObject& r) {
         r["width"] = 100000;
         r["height"] = 100000;
     },
     {}, "render", 2, "width"},
    {"frozen_width_of_two_to_the_31", "freeze.json", [](QJsonObject& r) { r["width"] = 2147483648.0; }, {}, "render",
     2, "width"},
    {"square_over_the_budget", "typical.json",
     [](QJsonObject& r) {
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

INSTANTIATE_TEST_SUITE_P(Inputs, SceneToolInputTest, ::testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneToolInputFileTest, AMissingSnapshotIsAFailureNotARefusal)
{
    QTemporaryDir dir;
    QProcess tool;
    tool.start(QStringLiteral(ZEPHYRIX_SCENE_TOOL),
               {QStringLiteral("render"), dir.filePath(QStringLiteral("absent.json")),
                dir.filePath(QStringLiteral("x.png"))});
    ASSERT_TRUE(runEventsUntil([&] { return tool.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("cannot read")));
}

}  // namespace
