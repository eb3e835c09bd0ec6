/*
 * The larger part of these tests drives the real game window: launch() shows it, playEndless()
 * starts a run, then keys, mouse events or a change of activation go in and the outcome is read
 * from screen->state() or from QML items. Others open the window from stored preferences, which
 * must be written before makeEngine(). The table tests call the placement functions directly, and
 * the density test paints a GameState into two images without a window.
 */
#include "ui_fixture.h"

#include "desktop/desktop_fakes.h"
#include "desktop_host.h"
#include "game_painter.h"
#include "text_clipboard.h"
#include "window_placement.h"

#include <QClipboard>
#include <QImage>
#include <QPainter>

namespace {

using ComfortsTest = UiFixture;

TEST_F(ComfortsTest, LookingAwayPausesOnlyActivePlay)
{
    ASSERT_TRUE(launch());
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A second window of the same program takes the activation away, so no other application is
    // needed.
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(runEventsUntil([&] { return !window->isActive(); }));
    EXPECT_FALSE(screen->state().isPaused) << "the start menu is not paused";

    // The game window must be active again before play starts, or the next switch would be no
    // change and pause nothing.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(playEndless());
    other.requestActivate();
    ASSERT_TRUE(runEventsUntil([&] { return !window->isActive(); }));
    EXPECT_TRUE(screen->state().isPaused);
    // The pause flag is set before the menu is seen, so the menu gets its own wait.
    ASSERT_TRUE(runEventsUntil([this] { return isShown("pauseMenu"); }, 3000));

    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(screen->state().isPaused) << "coming back keeps the pause menu waiting";
}

TEST_F(ComfortsTest, MinimisingPausesThePlay)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    window->showMinimized();
    // The change of window state arrives through the event loop, so the pause can't be read right
    // after showMinimized().
    ASSERT_TRUE(runEventsUntil([this] { return screen->state().isPaused; }, 3000));
    window->showNormal();
    // Restoring the window must not resume the run by itself.
    EXPECT_TRUE(screen->state().isPaused);
}

TEST_F(ComfortsTest, EscapeAndPPauseAndResume)
{
    ASSERT_TRUE(launch());
    // A reference to the live state, so the checks below see what each key did.
    GameState& s = screen->state();
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_FALSE(s.isPaused) << "nothing to pause on the start menu";
    ASSERT_TRUE(playEndless());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(s.isPaused);
    // Both keys toggle: the first press pauses and the second resumes.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(s.isPaused);
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_TRUE(s.isPaused);
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_FALSE(s.isPaused);
}

TEST_F(ComfortsTest, RightClickOrEscapeTakesBackAShot)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(window, QPoint(600, 450));
    QTest::mouseMove(window, QPoint(600, 500));
    // Pulling 100 pixels down from the press point has begun an aim, without which the cancel
    // below would prove nothing.
    ASSERT_TRUE(s.isAiming);
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(600, 500));
    EXPECT_FALSE(s.isAiming);
    // The left button is still held here. Neither this move nor the release may aim again or fire
    // the cancelled shot.
    QTest::mouseMove(window, QPoint(600, 520));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 520));
    EXPECT_EQ(s.shotsFired, 0);

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(window, QPoint(600, 450));
    QTest::mouseMove(window, QPoint(600, 500));
    // Escape has two uses in play: during a drag it cancels the aim, otherwise it pauses. One
    // press must not do both.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(s.isAiming);
    EXPECT_FALSE(s.isPaused) << "Escape during a drag only takes the shot back";
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_EQ(s.shotsFired, 0);
    EXPECT_TRUE(s.arrows.empty());

    // A new press starts afresh, so a cancel must not leave the input blocked. The count goes from
    // 0 to 1.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(window, QPoint(600, 500));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_EQ(s.shotsFired, 1) << "the next drag fires as usual";
}

TEST_F(ComfortsTest, EscapeClosesAnOpenSheet)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("toyArsenalButton"));
    QObject* sheet = window->findChild<QObject*>(QStringLiteral("armorySheet"));
    // Escape waits until the sheet is fully open, so the test covers closing an open sheet and not
    // one still on its way in.
    ASSERT_TRUE(runEventsUntil([&] { return sheet->property("opened").toBool(); }, 3000));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(runEventsUntil([&] { return !sheet->property("visible").toBool(); }, 3000));
}

TEST_F(ComfortsTest, MenuButtonsAnswerTabAndEnter)
{
    ASSERT_TRUE(launch());
    QQuickItem* endless = find("endlessArcadeButton");
    endless->forceActiveFocus(Qt::TabFocusReason);
    // Tab goes one step on and Backtab one step back, so focus must return to the same button
    // before Return presses it.
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Backtab);
    ASSERT_TRUE(endless->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(screen->state().isPlaying);
}

TEST_F(ComfortsTest, ALinkNothingOpensIsOnTheClipboardAndInTheMessageBar)
{
    FakeAudio audio;
    FakeOpener opener;
    // The opener reports failure, which sends the host to its fallback of clipboard and message.
    opener.succeeds = false;
    SystemClipboard clipboard;
    // Built after its three helpers and so destroyed before them, which keeps the references it
    // was given valid.
    DesktopHost host(audio, opener, clipboard);
    host.install();
    ASSERT_TRUE(launch());
    // This has to be connected before the click, or the message about the link would reach no one.
    QObject::connect(&host, &DesktopHost::messageRequested, services, &GameServices::showPlayerMessage);

    ASSERT_TRUE(click("moreGamesButton"));
    ASSERT_TRUE(runEventsUntil([this] { return isShown("messageBar"); }, 3000));
    const QUrl link = zephyrixLinks().moreGames;
    EXPECT_TRUE(textOf("messageBarText", DesktopHost::unopenedLinkMessage(link)));
    // The clipboard is the real one of the application, so what it held before is replaced.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link.toString());
    shot(QStringLiteral("link_not_opened"), 200);
}

TEST_F(ComfortsTest, WindowPlaceIsRememberedAndAnOffScreenPlaceIgnored)
{
    // A size that fits every test screen (offscreen ones are 800x600).
    writePrefs(R"({"zephyrix_window_x": -9000, "zephyrix_window_y": 40,
                   "zephyrix_window_width": 700, "zephyrix_window_height": 520})");
    makeEngine();
    engine->load(zephyrixMainQml());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(700, 520));
    // The stored x lies far off any test screen, so a window that kept it would be out of sight.
    EXPECT_GT(window->x(), -9000);

    window->resize(1000, 700);
    // The width serves as the sign that the new place was stored; the two checks after it don't
    // wait.
    ASSERT_TRUE(runEventsUntil([this] { return store->getInt(WindowPlacement::kWidthKey) == 1000; }, 5000));
    EXPECT_EQ(store->getInt(WindowPlacement::kHeightKey), 700);
    EXPECT_EQ(store->getInt(WindowPlacement::kFullScreenKey), 0);
}

struct ReachCase {
    const char* name;
    friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
    QRect frame;
    bool reachable;
};

// The second screen starts at x = 1920. The frame at x = 1800 keeps 120 pixels on the first screen
// and continues on the second, while y = 1200 is below both, which end at 1080 and 1024.
const ReachCase kReach[] = {
    {"inside", {100, 100, 800, 600}, true},
    {"far_left", {-9000, 100, 800, 600}, false},
    {"hanging_off_the_right_edge", {1800, 100, 800, 600}, true},
    {"only_two_pixels_shown", {-798, 100, 800, 600}, false},
    {"above_the_top", {100, -500, 800, 600}, false},
    {"on_the_second_screen", {2100, 100, 800, 600}, true},
    {"between_screens_below", {100, 1200, 800, 600}, false},
};

class ReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachTest, APlaceCountsWhenItsTopEdgeCanBeGrabbed)
{
    const QList<QRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const QList<QRect> oneScreen{{0, 0, 1920, 1080}};
    const ReachCase& c = GetParam();
    EXPECT_EQ(isReachableOnScreens(c.frame, screens), c.reachable);
    // Just the frame at x = 2100 passes this test, and it must become unreachable with one screen
    // left.
    if (c.frame.x() > 1920) {
        EXPECT_FALSE(isReachableOnScreens(c.frame, oneScreen)) << "a screen that is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ReachTest, ::testing::ValuesIn(kReach),
                         [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
    std::optional<QPoint> position;
    QSize size;
    // Must not be empty: the test takes its first entry as the fallback screen.
    QList<QRect> screens;
    QSize fittedSize;
    std::optional<QPoint> fittedPosition;
};

const QList<QRect> kTwoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
const QSize kMinimum(360, 480);

// Position and size are treated apart. A place at x = -9000 is dropped while its 800 x 600 size
// stays. A size without a position is cut to the first screen, 1920 x 1080. A negative height such
// as -5 is raised to the minimum of 480.
const FitCase kFits[] = {
    {"fits_as_it_is", QPoint(100, 100), {900, 640}, kTwoScreens, {900, 640}, QPoint(100, 100)},
    {"too_large_for_any_screen", std::nullopt, {16384, 16384}, kTwoScreens, {1920, 1080}, std::nullopt},
    {"too_large_for_its_screen", QPoint(2000, 10), {16384, 16384}, kTwoScreens, {1280, 1024}, QPoint(1920, 0)},
    {"hanging_off_the_right_edge", QPoint(1800, 100), {800, 600}, {{0, 0, 1920, 1080}}, {800, 600}, QPoint(1120, 100)},
    {"hanging_off_the_bottom", QPoint(100, 900), {800, 600}, {{0, 0, 1920, 1080}}, {800, 600}, QPoint(100, 480)},
    {"off_every_screen", QPoint(-9000, 40), {800, 600}, kTwoScreens, {800, 600}, std::nullopt},
    {"below_the_minimum", QPoint(10, 10), {100, -5}, kTwoScreens, {360, 480}, QPoint(10, 10)},
    {"screen_below_the_minimum", QPoint(0, 0), {900, 640}, {{0, 0, 320, 240}}, {360, 480}, QPoint(0, 0)},
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, ARememberedPlaceFitsTheScreenItShowsOn)
{
    const FitCase& c = GetParam();
    const WindowPlace place = fitToScreens(c.position, c.size, kMinimum, c.screens, c.screens.first());
    EXPECT_EQ(place.size, c.fittedSize);
    EXPECT_EQ(place.position, c.fittedPosition);
}

INSTANTIATE_TEST_SUITE_P(Places, FitTest, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredWindowCase {
    const char* name;
    friend void PrintTo(const StoredWindowCase& c, std::ostream* os) { *os << c.name; }
    const char* json;
    bool fullScreen;
};

// Sizes of 16384 are valid numbers but larger than a screen, while 9000000000 is beyond a 32-bit
// int. Both must end as a window that fits.
const StoredWindowCase kStoredWindows[] = {
    {"huge_size_and_odd_flag",
     R"({"zephyrix_window_width": 16384, "zephyrix_window_height": 16384, "zephyrix_window_fullscreen": 7})", false},
    {"huge_place_and_size",
     R"({"zephyrix_window_x": 9000000000, "zephyrix_window_y": -9000000000,
         "zephyrix_window_width": 9000000000, "zephyrix_window_height": 9000000000})", false},
    {"flag_one_is_full_screen", R"({"zephyrix_window_fullscreen": 1})", true},
};

// The fixture brings the Test base, the interface adds GetParam().
class StoredWindowTest : public UiFixture, public ::testing::WithParamInterface<StoredWindowCase> {};

TEST_P(StoredWindowTest, OpensOnTheScreenAndFullScreenOnlyForOne)
{
    writePrefs(GetParam().json);
    makeEngine();
    engine->load(zephyrixMainQml());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->visibility() == QWindow::FullScreen, GetParam().fullScreen);
    // The limits below use the area without panels, which a full screen window may go beyond.
    if (GetParam().fullScreen)
        return;
    const QRect available = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), available.width());
    EXPECT_LE(window->height(), available.height());
    EXPECT_TRUE(available.contains(window->geometry().topLeft()))
        << ::testing::PrintToString(window->geometry()) << " on " << ::testing::PrintToString(available);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredWindowTest, ::testing::ValuesIn(kStoredWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene drawn at device pixel ratio 2 is the same picture, twice as sharp.
TEST(HighDensityTest, RatioTwoGivesTheSamePictureAtTwiceTheSize)
{
    // Both pictures are painted from this one state with no game step between them, so a
    // difference can come just from the pixel ratio.
    GameState s(nullptr);
    s.setScreenSize({320, 240});
    s.startEndlessGame();
    Balloon b = Balloon::create(1.0, 160, 120);
    b.wobbleAmplitude = 0;
    s.balloons.push_back(b);
    GamePainter painter(s);

    QImage one(320, 240, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner scope ends the painter before the image is read.
        QPainter p(&one);
        painter.paint(p, {320, 240});
    }
    QImage two(640, 480, QImage::Format_ARGB32_Premultiplied);
    // With ratio 2 the 640 x 480 pixels measure 320 x 240 in painter units, so the same paint call
    // fills the image. It is set before the painter starts, which takes its scale from it.
    two.setDevicePixelRatio(2);
    {
        QPainter p(&two);
        painter.paint(p, {320, 240});
    }
    ASSERT_EQ(two.size(), QSize(640, 480));
    // Smooth scaling blends about 2 x 2 pixels into one, which makes the sharp picture comparable
    // with the plain one.
    const QImage down = two.scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long worst = 0;
    long differing = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb c = down.pixel(x, y);
            // The channel that differs most decides, so a change of colour counts even where the
            // brightness stays close.
            const long d = std::max({std::abs(qRed(a) - qRed(c)), std::abs(qGreen(a) - qGreen(c)),
                                     std::abs(qBlue(a) - qBlue(c))});
            worst = std::max(worst, d);
            // Steps up to 24 of 255 pass as rounding and blending. Fewer than 768 of the 76800
            // pixels, one in a hundred, may go beyond that.
            differing += d > 24 ? 1 : 0;
        }
    }
    // Only anti-aliased edges may differ.
    EXPECT_LT(differing, 320 * 240 / 100) << "worst difference " << worst;
}

}  // namespace

namespace {

// ComfortsTest is known here because unnamed namespaces in one source file are the same namespace.
TEST_F(ComfortsTest, TheSmallestWindowKeepsEveryMenuInside)
{
    ASSERT_TRUE(launch({360, 480}));
    EXPECT_GE(window->minimumWidth(), 360);
    ASSERT_TRUE(playEndless());
    // Set while the run goes on, so that it ends with points and coins and not with zeros.
    screen->state().score = 40;
    screen->state().runCoins = 3;
    ASSERT_TRUE(loseTheRun());
    QQuickItem* panel = find("gameOverPanel");
    // The panel's own coordinates start at 0, 0, so they are mapped to the window before being
    // compared with its 360 x 480 size.
    const QRectF onScreen = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    EXPECT_GE(onScreen.top(), 0);
    EXPECT_LE(onScreen.bottom(), 480);
    EXPECT_LE(onScreen.right(), 360);
    QQuickItem* scroll = findItem(panel, QStringLiteral("menuPanelScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->property("interactive").toBool()) << "the column scrolls to reach every button";
    shot(QStringLiteral("smallest_game_over"));
}

}  // namespace
