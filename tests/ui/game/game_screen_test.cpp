/*
 * Plays the launched game through synthesized mouse, key and window events, then reads the model
 * behind the screen to check aiming, firing, taking a shot back and pausing. Results of mouse and
 * key events are read at once, while frames, menu fades and window changes are waited for through
 * runEventsUntil, which gives up after a time limit.
 */
#include "ui_fixture.h"

namespace {

using GameScreenTest = UiFixture;

TEST_F(GameScreenTest, ADragOnThePlayAreaFiresAProjectile)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    EXPECT_EQ(s.shooterPosition, QPointF(640, 730));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(window, QPoint(600, 450));
    QTest::mouseMove(window, QPoint(620, 500));
    EXPECT_TRUE(s.isAiming);
    // The drag ends 20 to the right of its start and 100 below it, about 102 pixels long, and that
    // must give more than 0.8 of the power.
    EXPECT_GT(s.aimPower, 0.8);
    // Taken before the release, which ends the aim.
    shot(QStringLiteral("aiming"), 50);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(620, 500));
    EXPECT_EQ(s.shotsFired, 1);
    EXPECT_FALSE(s.isAiming);
}

TEST_F(GameScreenTest, RightClickOrEscapeTakesBackAShot)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(window, QPoint(600, 450));
    QTest::mouseMove(window, QPoint(600, 500));
    ASSERT_TRUE(s.isAiming);
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, QPoint(600, 500));
    EXPECT_FALSE(s.isAiming);
    // The left button is still held after the right click, so this move and the release check that
    // the rest of the old drag neither aims again nor fires.
    QTest::mouseMove(window, QPoint(600, 520));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 520));
    EXPECT_EQ(s.shotsFired, 0);

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(window, QPoint(600, 450));
    QTest::mouseMove(window, QPoint(600, 500));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(s.isAiming);
    EXPECT_FALSE(s.isPaused) << "Escape during a drag only takes the shot back";
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_EQ(s.shotsFired, 0);
    EXPECT_TRUE(s.arrows.empty());

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(window, QPoint(600, 500));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_EQ(s.shotsFired, 1) << "the next drag fires as usual";
}

TEST_F(GameScreenTest, PauseStopsTheFrameLoopAndResumeRestartsIt)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("endlessArcadeButton"));
    ASSERT_TRUE(runEventsUntil([this] { return screen->framesAdvanced() > 3; }, 5000));
    // The start menu has to be gone before the next click, so that it cannot take the click meant
    // for the pause button.
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("startMenu"); }, 3000));
    ASSERT_TRUE(click("pauseButton"));
    GameState& s = screen->state();
    EXPECT_TRUE(s.isPaused);
    EXPECT_TRUE(find("hud")->isVisible()) << "the HUD stays under the pause menu";
    // Both values are read right after the pause. The wait for the menu to become fully opaque
    // then gives a loop that was still running time to change them.
    const int frozenAt = screen->framesAdvanced();
    const double spawnTimer = s.spawnTimer;
    ASSERT_TRUE(runEventsUntil([this] { return isShown("pauseMenu") && find("pauseMenu")->opacity() == 1; }, 3000));
    shot(QStringLiteral("pause_menu"), 100);
    EXPECT_EQ(screen->framesAdvanced(), frozenAt);
    // Exact equality is right for a double here: a paused model must not touch the timer at all.
    EXPECT_EQ(s.spawnTimer, spawnTimer);

    ASSERT_TRUE(click("resumeButton"));
    EXPECT_FALSE(s.isPaused);
    ASSERT_TRUE(runEventsUntil([&] { return screen->framesAdvanced() > frozenAt + 3; }, 5000));
}

TEST_F(GameScreenTest, LookingAwayPausesOnlyActivePlay)
{
    ASSERT_TRUE(launch());
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    // Waits for the game window to lose the focus, which is the event under test, not for the
    // other window to gain it.
    ASSERT_TRUE(runEventsUntil([&] { return !window->isActive(); }));
    EXPECT_FALSE(screen->state().isPaused) << "the start menu is not paused";

    // The game window must be active again before play starts, or the second request would take no
    // focus away from it.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(playEndless());
    other.requestActivate();
    ASSERT_TRUE(runEventsUntil([&] { return !window->isActive(); }));
    EXPECT_TRUE(screen->state().isPaused);
    ASSERT_TRUE(runEventsUntil([this] { return isShown("pauseMenu"); }, 3000));

    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(screen->state().isPaused) << "coming back keeps the pause menu waiting";
}

TEST_F(GameScreenTest, MinimisingPausesThePlay)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    window->showMinimized();
    // The window system reports the new window state in its own time, so the pause is waited for.
    ASSERT_TRUE(runEventsUntil([this] { return screen->state().isPaused; }, 3000));
    window->showNormal();
    EXPECT_TRUE(screen->state().isPaused);
}

}  // namespace
