/*
 * Plays endless runs to their end and checks what the game-over menu then shows and offers. The
 * tests write score, pops, shots and coins straight into the live game state before losing the
 * run, so the menu's figures are known in advance. Items are found by object name, and buttons are
 * pressed with clicks that change the same state object the test reads back.
 */
#include "ui_fixture.h"

#include "support/log_capture.h"

namespace {

using GameOverMenuTest = UiFixture;

TEST_F(GameOverMenuTest, GameOverShowsTheRunAndItsRewardedActions)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    s.score = 70;
    s.balloonsPopped = 7;
    // Accuracy is pops over shots: 7 / 9 = 0.7777..., which has to appear below as 77.8%.
    s.shotsFired = 9;
    s.runCoins = 5;
    ASSERT_TRUE(loseTheRun());
    EXPECT_TRUE(isShown("newRecordPill"));
    EXPECT_TRUE(textOf("statFinalScore", QStringLiteral("70")));
    EXPECT_TRUE(textOf("statBalloonsPopped", QStringLiteral("7")));
    EXPECT_TRUE(textOf("statCoinsCollected", QStringLiteral("+5 🪙")));
    EXPECT_TRUE(textOf("statAccuracy", QStringLiteral("77.8%")));
    shot(QStringLiteral("game_over_new_record"), 100);

    // The capture starts just before the click and is counted before the revive, so the single
    // line belongs to the doubling alone.
    LogCapture log;
    ASSERT_TRUE(click("doubleCoinsButton"));
    EXPECT_EQ(s.runCoins, 10);
    // The button goes once the coins went from 5 to 10, so one run cannot be doubled twice.
    EXPECT_FALSE(find("doubleCoinsButton")->isVisible());
    EXPECT_EQ(log.count(QStringLiteral("[AdService] Simulating rewarded ad on non-mobile platform.")), 1);

    ASSERT_TRUE(click("reviveButton"));
    EXPECT_FALSE(s.isGameOver);
    EXPECT_EQ(s.lives, 2);
    // The first menu has to be gone before the run is lost again, or the next checks could look at
    // the old one.
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("gameOverMenu"); }, 3000));

    // This is still the same run, so both the revive and the doubling stay used up.
    ASSERT_TRUE(loseTheRun());
    EXPECT_FALSE(find("reviveButton")->isVisible()) << "one revive per run";
    EXPECT_FALSE(find("doubleCoinsButton")->isVisible());
    ASSERT_TRUE(click("tryAgainButton"));
    EXPECT_TRUE(s.isPlaying);
    EXPECT_FALSE(s.isGameOver);
    EXPECT_EQ(s.gameMode, GameMode::endless);
    EXPECT_EQ(s.runCoins, 0);
}

TEST_F(GameOverMenuTest, AScorelessRunIsNoRecordAndOffersNoDoubling)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    ASSERT_TRUE(loseTheRun());
    EXPECT_FALSE(isShown("newRecordPill"));
    EXPECT_FALSE(find("doubleCoinsButton")->isVisible());
    EXPECT_TRUE(textOf("statAccuracy", QStringLiteral("0.0%")));
    EXPECT_EQ(find("gameOverPanel")->property("borderColor").value<QColor>(), QColor(0xFF, 0x52, 0x52));
    shot(QStringLiteral("game_over"), 100);
    ASSERT_TRUE(click("gameOverMainMenuButton"));
    EXPECT_FALSE(screen->state().isPlaying);
}

TEST_F(GameOverMenuTest, TheSmallestWindowKeepsEveryMenuInside)
{
    ASSERT_TRUE(launch({360, 480}));
    EXPECT_GE(window->minimumWidth(), 360);
    ASSERT_TRUE(playEndless());
    screen->state().score = 40;
    screen->state().runCoins = 3;
    ASSERT_TRUE(loseTheRun());
    QQuickItem* panel = find("gameOverPanel");
    // The panel's own rectangle is mapped to scene coordinates, which makes its edges comparable
    // with the 360 by 480 window whatever its parents' offsets or scale.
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
