/*
 * Tests SceneSnapshot, which turns a GameState into JSON and back. Good documents must survive a
 * round trip. Bad ones are made by spoiling one value in a valid fixture, and the reader has to
 * refuse them, name the field and leave the model as it was. Further cases probe the limits on
 * size, magnitude, text length and document bytes from both sides, and canvasSize, which turns a
 * scene size and a scale into device pixels.
 */
#include "game_state.h"
#include "scene_snapshot.h"
#include "support/json_edit.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Yields empty bytes when the file cannot be opened, with no failure of its own, so a caller has
// to notice that itself.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(ZEPHYRIX_SCENE_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SceneSnapshotTest, EveryFixtureLoadsAndWritesBackTheSameDocument)
{
    const QStringList names = QDir(QStringLiteral(ZEPHYRIX_SCENE_FIXTURES)).entryList({QStringLiteral("*.json")});
    // A wrong or empty directory would give no names, and the loop below would pass without
    // checking anything.
    ASSERT_GE(names.size(), 10);
    for (const QString& name : names) {
        const QByteArray json = fixture(name);
        GameState state(nullptr);
        QString error;
        ASSERT_TRUE(SceneSnapshot::read(json, state, &error)) << name.toStdString() << ": " << error.toStdString();
        // Compares parsed objects, so white space and key order do not count. A key the reader
        // ignores does: it is in the fixture but would not be written back.
        EXPECT_EQ(SceneSnapshot::toJson(state), QJsonDocument::fromJson(json).object()) << name.toStdString();
    }
}

TEST(SceneSnapshotTest, RoundTripKeepsEveryDrawnField)
{
    GameState state(nullptr);
    state.screenSize = QSizeF(640, 480);
    state.freezeTimer = 2.5;
    state.isPlaying = true;
    state.isPaused = true;
    state.shooterPosition = QPointF(320, 410);
    state.aimAngle = -1.2;
    state.aimPower = 0.75;
    state.isAiming = true;
    state.activeShooter = &ToyShooter::getById(u"magic_wand");
    // These lists are filled by position, so reordering the fields of the model's structs changes
    // what is tested here.
    state.balloons.push_back({1, 2, BalloonType::bomb, 0xFF212121, 32, 1.5, 2, 20, 0.3, true, 0.05, -20});
    state.arrows.push_back({3, 4, 5, 6, 0.7, false, ToyShooterType::bubbleBlaster});
    state.particles.push_back({7, 8, 1, -2, 9, 0xB3FFFFFF, 0.4, 1.2, 0.3, ParticleType::waterDrop, 0, 0});
    // The text goes beyond ASCII, so the round trip covers its encoding too.
    state.floatingTexts.push_back({10, 11, QStringLiteral("FREEZE! ❄️"), 0xFF40C4FF, 0.6, 1, 0.2});

    GameState copy(nullptr);
    QString error;
    ASSERT_TRUE(SceneSnapshot::read(SceneSnapshot::write(state), copy, &error)) << error.toStdString();
    EXPECT_EQ(copy.screenSize, QSizeF(640, 480));
    // Compares pointers: the reader has to look the launcher up by its id and arrive at the same
    // ToyShooter object, not an equal copy.
    EXPECT_EQ(copy.activeShooter, state.activeShooter);
    EXPECT_TRUE(copy.isPaused);
    ASSERT_EQ(copy.balloons.size(), 1u);
    EXPECT_EQ(copy.balloons[0].type, BalloonType::bomb);
    EXPECT_EQ(copy.balloons[0].points, -20);
    EXPECT_EQ(copy.balloons[0].popAge, 0.05);
    EXPECT_EQ(copy.arrows[0].shooterType, ToyShooterType::bubbleBlaster);
    EXPECT_FALSE(copy.arrows[0].isActive);
    EXPECT_EQ(copy.particles[0].type, ParticleType::waterDrop);
    EXPECT_EQ(copy.particles[0].color, 0xB3FFFFFFu);
    EXPECT_EQ(copy.floatingTexts[0].text, QStringLiteral("FREEZE! ❄️"));
    // Catches the fields not checked one by one above, such as positions and opacities, as far as
    // toJson writes them.
    EXPECT_EQ(SceneSnapshot::toJson(copy), SceneSnapshot::toJson(state));
}

struct BadDocument {
    const char* name;
    // Edits a valid document in place. It should break one thing only, or the error may name
    // another field than the expected one.
    std::function<void(QJsonObject&)> spoil;
    const char* field;  // the error names this
};

class SnapshotReaderTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(SnapshotReaderTest, RefusesTheWholeDocumentAndNamesTheField)
{
    QJsonObject root = QJsonDocument::fromJson(fixture(QStringLiteral("typical.json"))).object();
    // Without this, a missing fixture would leave an empty object, which is refused for reasons
    // that have nothing to do with the case.
    ASSERT_FALSE(root.isEmpty());
    GetParam().spoil(root);

    GameState state(nullptr);
    // Gives the model contents of its own, so a reader that cleared or filled a list before
    // refusing would show up in the comparison at the end. It follows that reading must check the
    // whole document before it applies anything.
    state.balloons.push_back({});
    state.isPlaying = false;
    const QJsonObject before = SceneSnapshot::toJson(state);
    QString error;
    EXPECT_FALSE(SceneSnapshot::read(QJsonDocument(root).toJson(), state, &error));
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().field))) << error.toStdString();
    EXPECT_EQ(SceneSnapshot::toJson(state), before) << "a refused document changed the model";
}

// Nested Qt JSON values are copies, so an edit inside a list has to be written back; that is why
// the result of withFirst is assigned to the root. MistypedFlag shows that types are strict: the
// number 1 does not pass for true.
INSTANTIATE_TEST_SUITE_P(
    Snapshot, SnapshotReaderTest,
    ::testing::Values(
        BadDocument{"WrongFormat", [](QJsonObject& r) { r["format"] = "zephyrix-scene/2"; }, "format"},
        BadDocument{"MissingList", [](QJsonObject& r) { r.remove("balloons"); }, "balloons"},
        BadDocument{"MistypedFlag", [](QJsonObject& r) { r["isPlaying"] = 1; }, "isPlaying"},
        BadDocument{"UnknownBalloonType",
                    [](QJsonObject& r) { r = withFirst(r, "balloons", [](QJsonObject& b) { b["type"] = "blimp"; }); },
                    "balloons[0].type"},
        BadDocument{"ColourAsText",
                    [](QJsonObject& r) { r = withFirst(r, "particles", [](QJsonObject& p) { p["color"] = "red"; }); },
                    "particles[0].color"},
        BadDocument{"UnknownShooterType",
                    [](QJsonObject& r) {
                        r = withFirst(r, "arrows", [](QJsonObject& a) { a["shooterType"] = "cannon"; });
                    },
                    "arrows[0].shooterType"},
        BadDocument{"UnknownLauncher", [](QJsonObject& r) { r["activeShooter"] = "laser"; }, "activeShooter"},
        // The last list is read last: nothing before it may have been applied.
        BadDocument{"LateMissingText",
                    [](QJsonObject& r) { r = withFirst(r, "floatingTexts", [](QJsonObject& t) { t.remove("text"); }); },
                    "floatingTexts[0].text"},
        BadDocument{"PointWithoutY", [](QJsonObject& r) { r["shooterPosition"] = QJsonObject{{"x", 1}}; },
                    "shooterPosition.y"}),
    [](const auto& info) { return std::string(info.param.name); });

// A snapshot comes from a file: a value that would cost the painter unbounded
// memory or time, or that it cannot draw at all, is refused like a mistyped one.
INSTANTIATE_TEST_SUITE_P(
    Limits, SnapshotReaderTest,
    ::testing::Values(
        BadDocument{"WidthZero", [](QJsonObject& r) { r["width"] = 0; }, "width"},
        BadDocument{"WidthNegative", [](QJsonObject& r) { r["width"] = -1920; }, "width"},
        BadDocument{"WidthOverASide", [](QJsonObject& r) { r["width"] = 16385; }, "width"},
        BadDocument{"HeightOfAHundredThousand", [](QJsonObject& r) { r["height"] = 100000; }, "height"},
        BadDocument{"WidthOfTwoToThe31", [](QJsonObject& r) { r["width"] = 2147483648.0; }, "width"},
        BadDocument{"OverThePixelBudget",
                    [](QJsonObject& r) {
                        // Each side is well below the limit of 16384, but together they make
                        // 67,108,864 pixels, twice the budget of 16384 x 2048 = 33,554,432. Only
                        // the check on the product can refuse this.
                        r["width"] = 8192;
                        r["height"] = 8192;
                    },
                    "width x height"},
        BadDocument{"NegativeRadius",
                    [](QJsonObject& r) { r = withFirst(r, "balloons", [](QJsonObject& b) { b["radius"] = -30; }); },
                    "balloons[0].radius"},
        BadDocument{"HugeRadius",
                    [](QJsonObject& r) { r = withFirst(r, "balloons", [](QJsonObject& b) { b["radius"] = 1e9; }); },
                    "balloons[0].radius"},
        BadDocument{"NegativeParticleSize",
                    [](QJsonObject& r) { r = withFirst(r, "particles", [](QJsonObject& p) { p["size"] = -5; }); },
                    "particles[0].size"},
        BadDocument{"HugeParticleSize",
                    [](QJsonObject& r) { r = withFirst(r, "particles", [](QJsonObject& p) { p["size"] = 1e6; }); },
                    "particles[0].size"},
        BadDocument{"NegativeCloudWidth",
                    [](QJsonObject& r) { r = withFirst(r, "clouds", [](QJsonObject& c) { c["width"] = -90; }); },
                    "clouds[0].width"},
        // The magic wand's glow grows with the pull: 1000 asked for a 4 GB sprite.
        BadDocument{"PullBeyondFull", [](QJsonObject& r) { r["aimPower"] = 1000; }, "aimPower"},
        BadDocument{"FarAwayBalloon",
                    [](QJsonObject& r) { r = withFirst(r, "balloons", [](QJsonObject& b) { b["x"] = 1e300; }); },
                    "balloons[0].x"},
        BadDocument{"TextOfAHundredThousandCharacters",
                    [](QJsonObject& r) {
                        r = withFirst(r, "floatingTexts",
                                      [](QJsonObject& t) { t["text"] = QString(100000, QLatin1Char('W')); });
                    },
                    "floatingTexts[0].text"},
        BadDocument{"TextScaleOfSixtyFour",
                    [](QJsonObject& r) { r = withFirst(r, "floatingTexts", [](QJsonObject& t) { t["scale"] = 64; }); },
                    "floatingTexts[0].scale"},
        BadDocument{"NegativeTextScale",
                    [](QJsonObject& r) { r = withFirst(r, "floatingTexts", [](QJsonObject& t) { t["scale"] = -1; }); },
                    "floatingTexts[0].scale"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneSnapshotTest, NumbersBeyondADoubleAreRefused)
{
    QByteArray json = fixture(QStringLiteral("launcher-safety_bow-rest.json"));
    // Edits the raw text because a double cannot hold 1e999. The pattern must match the fixture's
    // spacing exactly; the assertion after it catches a replacement that found nothing.
    json.replace("\"width\": 360", "\"width\": 1e999");
    ASSERT_TRUE(json.contains("1e999"));
    GameState state(nullptr);
    QString error;
    EXPECT_FALSE(SceneSnapshot::read(json, state, &error));
    // Either outcome is fine: the JSON parser may reject the number itself, or pass it on for the
    // width check to refuse.
    EXPECT_TRUE(error.startsWith(QStringLiteral("width")) || error.startsWith(QStringLiteral("not JSON")))
        << error.toStdString();
}

TEST(SceneSnapshotTest, ValuesAtTheLimitsAreAccepted)
{
    QJsonObject root = QJsonDocument::fromJson(fixture(QStringLiteral("typical.json"))).object();
    root["width"] = SceneSnapshot::kMaxSide;
    root["height"] = 2048;  // exactly the pixel budget
    root = withFirst(root, "balloons", [](QJsonObject& b) { b["radius"] = SceneSnapshot::kMaxRadius; });
    // Zero is a valid particle size; only negative and oversized ones are refused.
    root = withFirst(root, "particles", [](QJsonObject& p) { p["size"] = 0; });
    root = withFirst(root, "floatingTexts", [](QJsonObject& t) {
        t["text"] = QString(SceneSnapshot::kMaxTextLength, QLatin1Char('W'));
        // The limit applies to the magnitude, so the negative end has to be accepted as well.
        t["x"] = -SceneSnapshot::kMaxMagnitude;
    });
    GameState state(nullptr);
    QString error;
    EXPECT_TRUE(SceneSnapshot::read(QJsonDocument(root).toJson(), state, &error)) << error.toStdString();
}

TEST(SceneSnapshotTest, RefusesADocumentOverTheSizeLimitUnread)
{
    QByteArray json = fixture(QStringLiteral("typical.json"));
    // Trailing spaces are legal in JSON, so the document stays well formed and only its length can
    // be the reason for the refusal.
    json.append(QByteArray(SceneSnapshot::kMaxDocumentBytes, ' '));
    GameState state(nullptr);
    QString error;
    EXPECT_FALSE(SceneSnapshot::read(json, state, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("document"))) << error.toStdString();
}

struct CanvasCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const CanvasCase& c, std::ostream* os) { *os << c.name; }
    QSizeF size;
    double scale;
    QSize device;  // empty when refused
    const char* field;  // the refusal names this
};

// Sides round up after scaling: 800.25 x 2 = 1600.5 becomes 1601, and 0.0001 becomes 1. 16384 x
// 1.01 goes past the side limit and names the width, though the budget is exceeded too, so sides
// are checked before the product. 1920 x 1080 at scale 6 is 11520 x 6480, fine per side but over
// the budget. Scale 64 would break the side limit as well, yet the error names the scale, so that
// is checked first.
const CanvasCase kCanvases[] = {
    {"plain", {1280, 800}, 1, {1280, 800}, ""},
    {"fractional_size_rounds_up", {1280.5, 800.25}, 2, {2561, 1601}, ""},
    {"the_whole_budget", {16384, 2048}, 1, {16384, 2048}, ""},
    {"scale_over_the_factor", {360, 300}, 64, {}, "scale"},
    {"scale_zero", {360, 300}, 0, {}, "scale"},
    {"scale_not_a_number", {360, 300}, std::nan(""), {}, "scale"},
    {"scaled_past_a_side", {16384, 2048}, 1.01, {}, "width"},
    {"scaled_past_the_budget", {1920, 1080}, 6, {}, "width x height"},
    {"height_below_a_pixel", {1280, 0.0001}, 1, {1280, 1}, ""},
    {"height_zero", {1280, 0}, 1, {}, "height"},
};

class CanvasTest : public ::testing::TestWithParam<CanvasCase> {};

TEST_P(CanvasTest, DeviceSizeStaysWithinTheLimits)
{
    const CanvasCase& c = GetParam();
    QString error;
    const std::optional<QSize> device = SceneSnapshot::canvasSize(c.size, c.scale, &error);
    if (c.device.isEmpty()) {
        // The streamed values are evaluated only when the check fails, which is when the optional
        // holds a size, so reading through it is valid.
        EXPECT_FALSE(device) << device->width() << "x" << device->height();
        // The colon closes the field name: an error about "width x height" does not satisfy a case
        // that expects "width".
        EXPECT_TRUE(error.startsWith(QLatin1String(c.field) + u':')) << error.toStdString();
    } else {
        // An empty optional never equals a size, so an unexpected refusal fails here and prints
        // its error.
        EXPECT_EQ(device, c.device) << error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Canvases, CanvasTest, ::testing::ValuesIn(kCanvases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneSnapshotTest, RefusesTextThatIsNotJson)
{
    GameState state(nullptr);
    QString error;
    // Cut off after the first key. The wording of the error is left open, only that there is one.
    EXPECT_FALSE(SceneSnapshot::read("{\"format\": ", state, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
