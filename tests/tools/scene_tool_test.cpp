/*
 * Checks that the scene tool draws emoji in colour and plain text without it. One fixture is
 * rendered in a separate process at scale 1 and scale 2, the PNG is loaded back, and strongly
 * coloured pixels are counted in a band below each row's top. Rows with emoji need more than a set
 * number, the row without needs none.
 */
#include "support/event_loop.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Renders a snapshot with `zephyrix-scene render` into `out`.
::testing::AssertionResult renderScene(const QString& snapshot, const QString& out, double scale)
{
    QProcess tool;
    tool.start(QStringLiteral(ZEPHYRIX_SCENE_TOOL),
               {QStringLiteral("render"), snapshot, out, QStringLiteral("--scale"), QString::number(scale)});
    if (!runEventsUntil([&] { return tool.state() == QProcess::NotRunning; }, 60000))
        return ::testing::AssertionFailure() << "the tool did not finish";
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return ::testing::AssertionFailure() << "the tool failed: " << tool.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

// Pixels of a bright, strong colour: never the white texts, their dark
// shadows or the night sky behind them, only a colour emoji.
int colouredPixels(const QImage& image, int top, int bottom)
{
    int count = 0;
    // The band is cut to the image, so a row near an edge cannot read outside it.
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
            const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
            // Adds 0 or 1. White has no spread between its channels and fails; a red of (220, 40,
            // 50) has a spread of 180 and counts.
            count += high > 140 && high - low > 60;
        }
    return count;
}

struct TextRow {
    const char* text;
    int top;  // the text's y in the snapshot
    bool emoji;
};

// The white texts of emoji-texts.json, one row each.
constexpr TextRow kRows[] = {
    {"+1 Life ❤️", 20, true},
    {"FREEZE! ❄️", 60, true},
    {"REVIVED! ❤️❤️", 105, true},
    {"+10 POINTS", 145, false},
};

class SceneToolTest : public ::testing::TestWithParam<double> {};

TEST_P(SceneToolTest, RendersEmojiInColourWithTheGamesFonts)
{
    const double scale = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("texts.png"));
    ASSERT_TRUE(renderScene(QStringLiteral(ZEPHYRIX_SCENE_FIXTURES "/emoji-texts.json"), out, scale));
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(int(320 * scale), int(240 * scale)));
    for (const TextRow& row : kRows) {
        const int coloured = colouredPixels(image, int(row.top * scale), int((row.top + 34) * scale));
        // The threshold grows with the area: 40 pixels at scale 1, 160 at scale 2.
        if (row.emoji)
            EXPECT_GT(coloured, int(40 * scale * scale)) << row.text;
        else
            EXPECT_EQ(coloured, 0) << row.text;
    }
}

// The names are spelled out because a test name cannot hold the dot of 1.0. A third scale would
// need a name of its own here.
INSTANTIATE_TEST_SUITE_P(Tool, SceneToolTest, ::testing::Values(1.0, 2.0),
                         [](const auto& info) { return info.param == 1.0 ? "Ratio1" : "Ratio2"; });

}  // namespace
