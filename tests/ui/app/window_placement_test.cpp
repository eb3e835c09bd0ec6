/*
 * Window placement is checked at two levels. Tables of frames, sizes and screens go straight to
 * isReachableOnScreens, fitToScreens and firstWindowSize, which need no window. The fixture tests
 * write a progress file, make the engine, load the main QML and look at the window that opens. The
 * file has to be written before the engine is made, so that the window starts from the stored
 * values.
 */
#include "ui_fixture.h"

#include "window_placement.h"

namespace {

using WindowPlacementTest = UiFixture;

TEST_F(WindowPlacementTest, WindowPlaceIsRememberedAndAnOffScreenPlaceIgnored)
{
    // A size that fits every test screen (offscreen ones are 800x600).
    writeProgressFile(R"({"zephyrix_window_x": -9000, "zephyrix_window_y": 40,
                          "zephyrix_window_width": 700, "zephyrix_window_height": 520})");
    makeEngine();
    engine->load(zephyrixMainQml());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(700, 520));
    // Where the window lands is left open; the test asks just that the stored x was not used.
    EXPECT_GT(window->x(), -9000);

    window->resize(1000, 700);
    // Storing follows the resize with a delay, so the test waits for the width. Height and flag
    // are read at once afterwards, so they must be stored no later than the width.
    ASSERT_TRUE(runEventsUntil([this] { return store->getInt(WindowPlacement::kWidthKey) == 1000; }, 5000));
    EXPECT_EQ(store->getInt(WindowPlacement::kHeightKey), 700);
    EXPECT_EQ(store->getInt(WindowPlacement::kFullScreenKey), 0);
}

struct ReachCase {
    const char* name;
    // Without this, GoogleTest would print a failing parameter as raw bytes.
    friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
    QRect frame;
    bool reachable;
};

// The top edge decides, not the visible area. At x = -798 an 800 wide frame shows 2 pixels, too
// few to grab. At y = -500 a 600 high frame still shows its lower 100 pixels, but its top edge is
// out of reach.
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
    // The row at x = 2100 gets here: it is reachable on the second screen and lost when that
    // screen is unplugged.
    if (c.frame.x() > 1920) {
        EXPECT_FALSE(isReachableOnScreens(c.frame, oneScreen)) << "a screen that is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ReachTest, ::testing::ValuesIn(kReach),
                         [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
    // nullopt stands for no remembered position; as a result it means that the position was
    // dropped.
    std::optional<QPoint> position;
    QSize size;
    QList<QRect> screens;
    QSize fittedSize;
    std::optional<QPoint> fittedPosition;
};

const QList<QRect> kTwoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
const QSize kMinimum(360, 480);

// A frame over an edge is pushed back by its own size: 1920 - 800 = 1120 and 1080 - 600 = 480. A
// frame too large shrinks to the screen it shows on, here the second, and moves to that screen's
// corner at 1920, 0. The minimum beats the screen, so 320 x 240 still gives 360 x 480.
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
    // The last argument is the screen used when the position picks none, so each row needs at
    // least one screen for first().
    const WindowPlace place = fitToScreens(c.position, c.size, kMinimum, c.screens, c.screens.first());
    EXPECT_EQ(place.size, c.fittedSize);
    EXPECT_EQ(place.position, c.fittedPosition);
}

INSTANTIATE_TEST_SUITE_P(Places, FitTest, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

struct FirstSizeCase {
    const char* name;
    friend void PrintTo(const FirstSizeCase& c, std::ostream* os) { *os << c.name; }
    // A default QSize is invalid and stands for an unknown screen, which leaves the asked size as
    // it is.
    QSize available;
    // The expected sizes leave 64 pixels of height free and keep the shape of 1280 x 800: 780 - 64
    // = 716, and 716 * 1.6 = 1145.6, cut to 1145.
    QSize expected;
};

// The game asks for 1280 x 800 at first.
const FirstSizeCase kFirstSizes[] = {
    {"fits_as_asked", {1920, 1050}, {1280, 800}},
    {"doubled_2560x1600_above_a_panel", {1280, 780}, {1145, 716}},
    {"small_laptop", {1024, 576}, {819, 512}},
    {"screen_below_the_minimum", {400, 400}, {368, 480}},
    {"no_screen_known", {}, {1280, 800}},
};

class FirstSizeTest : public ::testing::TestWithParam<FirstSizeCase> {};

TEST_P(FirstSizeTest, TheFirstWindowAndItsFrameFitTheAvailableArea)
{
    const FirstSizeCase& c = GetParam();
    EXPECT_EQ(firstWindowSize({1280, 800}, kMinimum, c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstSizeTest, ::testing::ValuesIn(kFirstSizes),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredWindowCase {
    const char* name;
    friend void PrintTo(const StoredWindowCase& c, std::ostream* os) { *os << c.name; }
    const char* json;
    bool fullScreen;
};

// 9000000000 doesn't fit in 32 bits, so these values test the reading as well as the fitting. A
// flag of 7 must not count as full screen.
const StoredWindowCase kStoredWindows[] = {
    {"huge_size_and_odd_flag",
     R"({"zephyrix_window_width": 16384, "zephyrix_window_height": 16384, "zephyrix_window_fullscreen": 7})", false},
    {"huge_place_and_size",
     R"({"zephyrix_window_x": 9000000000, "zephyrix_window_y": -9000000000,
         "zephyrix_window_width": 9000000000, "zephyrix_window_height": 9000000000})", false},
    {"flag_one_is_full_screen", R"({"zephyrix_window_fullscreen": 1})", true},
    {"nothing_remembered", "{}", false},
};

// UiFixture is already a GoogleTest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StoredWindowTest : public UiFixture, public ::testing::WithParamInterface<StoredWindowCase> {};

TEST_P(StoredWindowTest, OpensOnTheScreenAndFullScreenOnlyForOne)
{
    writeProgressFile(GetParam().json);
    makeEngine();
    engine->load(zephyrixMainQml());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->visibility() == QWindow::FullScreen, GetParam().fullScreen);
    // A full screen window may cover panels and so exceed the available area, which makes the
    // checks below unfit for it.
    if (GetParam().fullScreen)
        return;
    const QRect available = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), available.width());
    EXPECT_LE(window->height(), available.height());
    // With nothing stored the size must be the first-start size, worked out from the window's own
    // minimum and the real screen.
    if (qstrcmp(GetParam().json, "{}") == 0) {
        EXPECT_EQ(window->size(), firstWindowSize({1280, 800}, window->minimumSize(), available.size()));
    }
    EXPECT_TRUE(available.contains(window->geometry().topLeft()))
        << ::testing::PrintToString(window->geometry()) << " on " << ::testing::PrintToString(available);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredWindowTest, ::testing::ValuesIn(kStoredWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
