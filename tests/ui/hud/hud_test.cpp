/*
 * Plays short runs in the real game window and checks that the HUD follows the game state. Each
 * test launches the game and starts an endless run through the shared fixture, and two of them
 * then write balloons, lives or timers straight into the live GameState, so the running frame loop
 * has to carry the change to the screen. What takes frames to happen is polled with a time limit
 * rather than read once.
 */
#include "ui_fixture.h"

namespace {

using HudTest = UiFixture;

TEST_F(HudTest, EndlessArcadeStartsARunUnderTheHud)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("endlessArcadeButton"));
    GameState& s = screen->state();
    EXPECT_TRUE(s.isPlaying);
    EXPECT_EQ(s.gameMode, GameMode::endless);
    EXPECT_TRUE(find("hud")->isVisible());
    // The run is already on while the menu is still fading, so its end has to be waited for.
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("startMenu"); }, 3000))
        << "the menu never faded out: opacity " << find("startMenu")->opacity() << ", frames " << screen->framesAdvanced();
    EXPECT_TRUE(textOf("hudScore", QStringLiteral("SCORE: 0")));
    EXPECT_TRUE(textOf("hudRunCoins", QStringLiteral("+0")));
    EXPECT_TRUE(textOf("hudLevel", QStringLiteral("LEVEL 1")));
    // More than ten frames shows a loop that keeps going, not a single first draw.
    ASSERT_TRUE(runEventsUntil([this] { return screen->framesAdvanced() > 10; }, 5000)) << "the frame loop is idle";
}

TEST_F(HudTest, TheHudHidesAtGameOver)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("endlessArcadeButton"));
    ASSERT_TRUE(loseTheRun());
    EXPECT_FALSE(find("hud")->isVisible());
    EXPECT_EQ(screen->game()->overlay(), GameStateView::Overlay::GameOver);
}

TEST_F(HudTest, TheHeartsReactToALostLifeAndOnlyToALoss)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    QQuickItem* hearts = find("hudHearts");
    s.lives = 3;
    s.balloons.clear();
    // With spawning put off this far, the planted balloon is the only one that can cost a life.
    s.spawnInterval = 1e9;
    Balloon escaping;
    // With a radius of 25 its lower edge is at -75, wholly above the screen, so it counts as
    // escaped and lives go from 3 to 2.
    escaping.y = -100;
    escaping.radius = 25;
    s.balloons.push_back(escaping);
    ASSERT_TRUE(runEventsUntil([&] { return hearts->property("reacting").toBool(); }, 3000));
    EXPECT_EQ(s.lives, 2);
    shot(QStringLiteral("hearts_react"), 120);
    // The reaction to the loss must be over first, or the last check could mistake it for a
    // reaction to the heart.
    ASSERT_TRUE(runEventsUntil([&] { return !hearts->property("reacting").toBool(); }, 3000));

    Balloon heart;
    heart.type = BalloonType::heart;
    heart.x = 300;
    heart.y = 300;
    heart.radius = 25;
    s.balloons.push_back(heart);
    // The arrow sits on the heart's own centre, so it hits without any aiming.
    s.arrows.push_back(Arrow{300, 300, 0, 0, 0, true, ToyShooterType::safetyBow});
    ASSERT_TRUE(runEventsUntil([&] { return s.lives == 3; }, 3000));
    // Lets pending updates reach the item; without it a reaction still on its way would be missed.
    drainEvents();
    EXPECT_FALSE(hearts->property("reacting").toBool()) << "a life gained is no loss";
}

// A run with every kind of balloon in the air and bursts going off.
void stageAShowcase(GameState& s)
{
    const BalloonType kinds[] = {BalloonType::normal, BalloonType::golden, BalloonType::bomb, BalloonType::heart,
                                 BalloonType::freeze, BalloonType::normal};
    const double w = s.screenSize.width();
    for (int i = 0; i < 6; ++i) {
        // Spreads the six balloons from 0.12 to 0.87 of the width, at heights that cycle through
        // 420, 460 and 500.
        Balloon b = Balloon::create(0.2, w * (0.12 + 0.15 * i), 420 + 40 * (i % 3));
        b.type = kinds[i];
        // The type is changed after creation, so the special kinds need their color set here; a
        // normal balloon keeps the one it was created with.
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

TEST_F(HudTest, RunInProgressAndFreeze)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    s.spawnInterval = 1e9;
    stageAShowcase(s);
    // Two shots on their way up, one into the golden balloon.
    for (QPoint pull : {QPoint(80, 110), QPoint(-30, 120)}) {
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 300));
        // Goes halfway first, as a real drag would: the pull (80, 110) passes (640, 355) on its
        // way to (680, 410).
        QTest::mouseMove(window, QPoint(600, 300) + pull / 2);
        QTest::mouseMove(window, QPoint(600, 300) + pull);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 300) + pull);
    }
    // This third pull is held until the picture is taken, so the aim is in it as well; the release
    // comes after.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(700, 300));
    QTest::mouseMove(window, QPoint(690, 350));
    QTest::mouseMove(window, QPoint(680, 380));
    shot(QStringLiteral("run_in_progress"), 350);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(680, 380));

    // Set directly, so no freeze balloon has to be hit.
    s.freezeTimer = 3.42;
    ASSERT_TRUE(runEventsUntil([this] { return isShown("hudFreeze"); }, 2000));
    // An empty item could count as shown too, so it must also have children.
    EXPECT_TRUE(find("hudFreeze")->findChildren<QQuickItem*>().size() > 0);
    shot(QStringLiteral("freeze"), 200);
}

}  // namespace
