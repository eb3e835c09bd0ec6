/*
 * Drives the real QML window with mouse input and checks what the player sees against the
 * GameState behind it, from the splash through the menus to a run, its pause and its end. The
 * splash test loads the engine itself; the others begin with launch(), which returns once the page
 * takes input, its menus and sheets are built and the screen pointer is set. Clicks change the
 * state at once while menus fade over later frames, so state is asserted straight after a click
 * and fades are awaited with runEventsUntil(). Some tests write to GameState directly to reach a
 * scene quickly.
 */
#include "ui_fixture.h"

#include <QElapsedTimer>
#include <QtQml/QQmlExtensionPlugin>

// The screens are linked in as a static QML module.
Q_IMPORT_QML_PLUGIN(ZephyrixPlugin)

namespace {

class ScreensTest : public UiFixture {};

TEST_F(ScreensTest, SplashHandsOverToTheGamePageAfter2800Ms)
{
    // Started before the engine loads, so a slow load can only lengthen the measured time and the
    // lower bound of 2800 ms still holds.
    QElapsedTimer clock;
    clock.start();
    makeEngine();
    engine->load(zephyrixMainQml());
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_NE(find("splashScreen"), nullptr);
    EXPECT_EQ(find("gameScreen"), nullptr);
    // The wait of 1600 ms runs even when no screenshots are kept. It must stay well under 2800 ms,
    // or the splash could be gone before the picture is taken.
    shot(QStringLiteral("splash"), 1600);
    ASSERT_TRUE(runEventsUntil([this] { return find("gameScreen") != nullptr; }, 15000));
    EXPECT_GE(clock.elapsed(), 2800);
    // The fade counts from the hand-over, so the page's first frame already
    // shows it, faintly: no frame is spent on a page nobody can see.
    QQuickItem* page = find("gamePage");
    // An opacity is never negative, so -1 marks that no frame has been noted yet and later frames
    // cannot overwrite the first value.
    double firstFrameOpacity = -1;
    const auto noted = QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        if (firstFrameOpacity < 0)
            firstFrameOpacity = page->opacity();
    });
    ASSERT_TRUE(runEventsUntil([&] { return firstFrameOpacity >= 0; }, 5000));
    // The handler holds references to locals of this test, and the window lives on until TearDown,
    // so it is cut off as soon as it has its value.
    QObject::disconnect(noted);
    EXPECT_GT(firstFrameOpacity, 0.0);
    EXPECT_LE(firstFrameOpacity, 0.5) << "the page still fades in";
    ASSERT_TRUE(runEventsUntil([this] { return find("splashScreen") == nullptr; }, 5000)) << "the splash stays behind";
}

TEST_F(ScreensTest, StartMenuShowsAFreshInstall)
{
    ASSERT_TRUE(launch());
    EXPECT_TRUE(isShown("startMenu"));
    EXPECT_TRUE(textOf("coinChipValue", QStringLiteral("50")));
    EXPECT_TRUE(textOf("launcherChipName", QStringLiteral("Safety Bow")));
    EXPECT_FALSE(isShown("bestRecordPill"));
    EXPECT_FALSE(find("hud")->isVisible());
    shot(QStringLiteral("start_menu"));
}

TEST_F(ScreensTest, StartMenuShowsStoredProgress)
{
    writePrefs(R"({"zephyrix_high_score": 1234, "zephyrix_total_coins": 777,
                   "zephyrix_unlocked_shooters": ["magic_wand"], "zephyrix_active_shooter": "magic_wand"})");
    ASSERT_TRUE(launch());
    EXPECT_TRUE(textOf("coinChipValue", QStringLiteral("777")));
    EXPECT_TRUE(textOf("launcherChipName", QStringLiteral("Magic Star Wand")));
    EXPECT_TRUE(isShown("bestRecordPill"));
}

TEST_F(ScreensTest, EndlessArcadeStartsARunUnderTheHud)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("endlessArcadeButton"));
    GameState& s = screen->state();
    EXPECT_TRUE(s.isPlaying);
    EXPECT_EQ(s.gameMode, GameMode::endless);
    EXPECT_TRUE(find("hud")->isVisible());
    // The run has already begun at this point; the menu's opacity still has to reach 0, which
    // takes frames.
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("startMenu"); }, 3000))
        << "the menu never faded out: opacity " << find("startMenu")->opacity() << ", frames " << screen->framesAdvanced();
    EXPECT_TRUE(textOf("hudScore", QStringLiteral("SCORE: 0")));
    EXPECT_TRUE(textOf("hudRunCoins", QStringLiteral("+0")));
    EXPECT_TRUE(textOf("hudLevel", QStringLiteral("LEVEL 1")));
    ASSERT_TRUE(runEventsUntil([this] { return screen->framesAdvanced() > 10; }, 5000)) << "the frame loop is idle";
}

TEST_F(ScreensTest, ADragOnThePlayAreaFiresAProjectile)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    // In the default window of 1280 x 800 the launcher sits at half the width, 1280 / 2 = 640, and
    // 70 px above the bottom edge, 800 - 70 = 730.
    EXPECT_EQ(s.shooterPosition, QPointF(640, 730));
    // The pull ends 20 px right of and 100 px below the press, about 102 px in all, which must
    // give more than 0.8 of aim power. The button stays down until after the picture, since
    // releasing it ends the aim.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(window, QPoint(600, 450));
    QTest::mouseMove(window, QPoint(620, 500));
    EXPECT_TRUE(s.isAiming);
    EXPECT_GT(s.aimPower, 0.8);
    shot(QStringLiteral("aiming"), 50);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(620, 500));
    EXPECT_EQ(s.shotsFired, 1);
    EXPECT_FALSE(s.isAiming);
}

TEST_F(ScreensTest, PauseStopsTheFrameLoopAndResumeRestartsIt)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("endlessArcadeButton"));
    // Frames must be seen to advance before the pause, otherwise a loop that never ran would pass
    // as a stopped one.
    ASSERT_TRUE(runEventsUntil([this] { return screen->framesAdvanced() > 3; }, 5000));
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("startMenu"); }, 3000));
    ASSERT_TRUE(click("pauseButton"));
    GameState& s = screen->state();
    EXPECT_TRUE(s.isPaused);
    EXPECT_TRUE(find("hud")->isVisible()) << "the HUD stays under the pause menu";
    // Both values are read before any further events are run here. The wait for the menu and the
    // 100 ms of the shot then give a loop that is still running time to move them.
    const int frozenAt = screen->framesAdvanced();
    const double spawnTimer = s.spawnTimer;
    ASSERT_TRUE(runEventsUntil([this] { return isShown("pauseMenu") && find("pauseMenu")->opacity() == 1; }, 3000));
    shot(QStringLiteral("pause_menu"), 100);
    EXPECT_EQ(screen->framesAdvanced(), frozenAt);
    // Exact equality is intended for this double: a paused run must not touch the timer at all,
    // not even by a tiny step.
    EXPECT_EQ(s.spawnTimer, spawnTimer);

    ASSERT_TRUE(click("resumeButton"));
    EXPECT_FALSE(s.isPaused);
    ASSERT_TRUE(runEventsUntil([&] { return screen->framesAdvanced() > frozenAt + 3; }, 5000));
}

TEST_F(ScreensTest, TheHudHidesAtGameOver)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("endlessArcadeButton"));
    ASSERT_TRUE(loseTheRun());
    EXPECT_FALSE(find("hud")->isVisible());
    EXPECT_EQ(screen->game()->overlay(), GameStateView::Overlay::GameOver);
}

TEST_F(ScreensTest, MenuButtonsOfAFadingMenuDoNothing)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("endlessArcadeButton"));
    GameState& s = screen->state();
    // Pauses through the model instead of the HUD button, so the start menu's own fade does not
    // have to be awaited first.
    s.togglePause();
    ASSERT_TRUE(runEventsUntil([this] { return find("pauseMenu")->opacity() == 1; }, 3000));
    ASSERT_TRUE(click("pauseMainMenuButton"));
    EXPECT_FALSE(s.isPlaying);
    // The pause menu is still fading out above the start menu: a second click
    // lands on it and must not start anything.
    ASSERT_TRUE(find("pauseMenu")->isVisible());
    // The click goes to the scene position of the button's middle, as a player's second click
    // would. The check above makes sure the menu is still there; after a finished fade the click
    // would prove nothing.
    QQuickItem* resume = find("resumeButton");
    QTest::mouseClick(window, Qt::LeftButton, {},
                      resume->mapToScene(QPointF(resume->width() / 2, resume->height() / 2)).toPoint());
    // Both flags were cleared by leaving for the main menu, so either one turning true means the
    // fading button still acted.
    EXPECT_FALSE(s.isPlaying);
    EXPECT_FALSE(s.isPaused);
}

TEST_F(ScreensTest, ASoftwareRenderedWindowStillWorks)
{
    // The tests run on the offscreen platform unless told otherwise, where
    // Qt Quick draws without shader effects.
    ASSERT_TRUE(launch({800, 420}));
    QQuickItem* scroll = find("startMenuScroll");
    ASSERT_NE(scroll, nullptr);
    // Content taller than the viewport is what makes the menu scroll; at a height of 420 it cannot
    // all fit.
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height()) << "a short window scrolls the menu";
    ASSERT_TRUE(click("stageAdventureButton")) << "reachable buttons keep working";
}

}  // namespace

namespace {

// A run with every kind of balloon in the air and bursts going off.
void stageAShowcase(GameState& s)
{
    // One entry for each pass of the loop below, so the list and its bound of 6 have to change
    // together.
    const BalloonType kinds[] = {BalloonType::normal, BalloonType::golden, BalloonType::bomb, BalloonType::heart,
                                 BalloonType::freeze, BalloonType::normal};
    const double w = s.screenSize.width();
    for (int i = 0; i < 6; ++i) {
        // Spreads the balloons from 12% to 87% of the width: in a play area 1280 wide, i = 0 gives
        // 153.6 and i = 5 gives 1113.6. The last argument cycles through 420, 460 and 500, so
        // neighbours are staggered.
        Balloon b = Balloon::create(0.2, w * (0.12 + 0.15 * i), 420 + 40 * (i % 3));
        // The type is set after creation to fix which kinds appear, and the colour has to be set
        // with it. Normal balloons keep the colour that create() gave them.
        b.type = kinds[i];
        b.color = kinds[i] == BalloonType::golden ? 0xFFFFD700
                  : kinds[i] == BalloonType::bomb ? 0xFF212121
                  : kinds[i] == BalloonType::heart ? 0xFFFF5277
                  : kinds[i] == BalloonType::freeze ? 0xFF40C4FF
                                                    : b.color;
        b.speed = 0.2;
        s.balloons.push_back(b);
    }
    s.floatingTexts.push_back(FloatingText{w * 0.5, 200, QStringLiteral("+50 GOLD! ✨"), 0xFFFFD700, 1, 1, 0});
}

TEST_F(ScreensTest, RunInProgressAndFreeze)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    // An interval this long keeps further balloons from joining the staged ones during the test.
    s.spawnInterval = 1e9;
    stageAShowcase(s);
    // Two shots on their way up, one into the golden balloon.
    for (QPoint pull : {QPoint(80, 110), QPoint(-30, 120)}) {
        // Each drag passes through half its pull before the full one. The first goes from (600,
        // 300) over (640, 355) to (680, 410), the second over (585, 360) to (570, 420).
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 300));
        QTest::mouseMove(window, QPoint(600, 300) + pull / 2);
        QTest::mouseMove(window, QPoint(600, 300) + pull);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 300) + pull);
    }
    // A third drag is held during the picture, so it shows an aim in progress beside the shots in
    // flight. It is released afterwards so that the freeze picture has no aim in it.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(700, 300));
    QTest::mouseMove(window, QPoint(690, 350));
    QTest::mouseMove(window, QPoint(680, 380));
    shot(QStringLiteral("run_in_progress"), 350);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(680, 380));

    s.freezeTimer = 3.42;
    // No change signal is emitted after the timer is set, so the HUD has to pick the value up
    // while the run goes on.
    ASSERT_TRUE(runEventsUntil([this] { return isShown("hudFreeze"); }, 2000));
    EXPECT_TRUE(find("hudFreeze")->findChildren<QQuickItem*>().size() > 0);
    shot(QStringLiteral("freeze"), 200);
}

}  // namespace
