/*
 * Walks through the game's menus and sheets in one window: game over, stage victory, stage list,
 * launcher shop and message bar. The tests act through clicks on named items or by writing to the
 * game state, then compare the interface with that state. Sheets and menus animate, so the helpers
 * run the event loop until an opening or closing has finished before the next step. Stored
 * progress has to be written before launch, while changes made to the state later need its change
 * signal to reach the interface.
 */
#include "ui_fixture.h"

#include "support/log_capture.h"

namespace {

// Adds helpers for stages, sheets and items nested in a named parent. The nested lookup matters
// because names such as playButton or priceButton occur once per row or card, so a search of the
// whole window could return the wrong one.
class MenusTest : public UiFixture {
protected:
    // Clears the current stage on the next frame with one pop at `lives` lives.
    ::testing::AssertionResult clearTheStage(int lives)
    {
        GameState& s = screen->state();
        // The goal comes from the stage in play, so a stage must have been started before this
        // call.
        const GameLevel& row = GameLevel::getByNumber(s.currentStage);
        s.lives = lives;
        // Spawning is put off far beyond the wait below, leaving the prepared balloon as the one
        // that decides the stage.
        s.spawnInterval = 1e9;
        // Whichever counter the goal reads, one pop completes it. For a target of 20, the pop
        // counters start at 19 and the score at 10, to which the balloon adds its 10 points.
        s.balloonsPopped = row.goalTarget - 1;
        s.score = row.goalTarget - 10;
        s.goldenPopped = row.goalTarget - 1;
        s.freezePopped = row.goalTarget - 1;
        Balloon b;
        b.x = 300;
        b.y = 300;
        b.radius = 25;
        b.points = 10;
        // The kind follows the goal, since golden and freeze goals count their own balloons; other
        // goals take a normal one.
        b.type = row.goalType == LevelGoalType::goldenHunt     ? BalloonType::golden
                 : row.goalType == LevelGoalType::freezeMaster ? BalloonType::freeze
                                                               : BalloonType::normal;
        s.balloons.push_back(b);
        // Arrow and balloon share the point 300, 300, so the hit needs no travel.
        s.arrows.push_back(Arrow{300, 300, 0, 0, 0, true, ToyShooterType::safetyBow});
        if (!runEventsUntil([&] { return s.isStageCleared; }, 5000))
            return ::testing::AssertionFailure() << "stage " << s.currentStage << " was not cleared";
        // The cleared flag is set before the menu has faded in, so a click made right after it
        // could come too early.
        if (!runEventsUntil([this] { return find("stageVictoryMenu")->opacity() == 1; }, 3000))
            return ::testing::AssertionFailure() << "the victory menu did not appear";
        return ::testing::AssertionSuccess();
    }

    int filledVictoryStars() const
    {
        int filled = 0;
        for (int i = 0; i < 3; ++i) {
            const QByteArray name = "victoryStar" + QByteArray::number(i);
            QQuickItem* star = find(name.constData());
            if (!star)
                ADD_FAILURE() << name.constData() << " not found";
            // The null check guards the property read: a star that was not found has been reported
            // above and adds 0.
            filled += star && star->property("filled").toBool() ? 1 : 0;
        }
        return filled;
    }

    // Looks among the window's child objects rather than its visual items, and gives null when no
    // object has the name.
    QObject* sheet(const char* name) const { return window->findChild<QObject*>(QString::fromLatin1(name)); }

    ::testing::AssertionResult openSheet(const char* button, const char* name)
    {
        if (!click(button))
            return ::testing::AssertionFailure() << "no " << button;
        // Waits for the opened property, not just for visibility, so that later clicks do not land
        // on a sheet still moving. The sheet must exist, as the lookup's result is used unchecked.
        if (!runEventsUntil([&] { return sheet(name)->property("opened").toBool(); }, 3000))
            return ::testing::AssertionFailure() << name << " did not open";
        return ::testing::AssertionSuccess();
    }

    // The item named `name` inside the item named `parent`.
    QQuickItem* findIn(const char* parent, const char* name) const
    {
        QQuickItem* outer = find(parent);
        // A missing parent gives null, just like a missing child, so callers have one case to
        // test.
        return outer ? findItem(outer, QString::fromLatin1(name)) : nullptr;
    }

    ::testing::AssertionResult clickIn(const char* parent, const char* name)
    {
        QQuickItem* item = findIn(parent, name);
        // The click below goes to a position in the window, not to the item, so a hidden item
        // would let it land on whatever else is there.
        if (!item || !item->isVisible())
            return ::testing::AssertionFailure() << parent << "/" << name << " missing or hidden";
        QTest::mouseClick(window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return ::testing::AssertionSuccess();
    }
};

TEST_F(MenusTest, GameOverShowsTheRunAndItsRewardedActions)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    s.score = 70;
    s.balloonsPopped = 7;
    // Nine shots for seven pops make 7 / 9, shown as 77.8% after rounding to one decimal.
    s.shotsFired = 9;
    s.runCoins = 5;
    ASSERT_TRUE(loseTheRun());
    EXPECT_TRUE(isShown("newRecordPill"));
    EXPECT_TRUE(textOf("statFinalScore", QStringLiteral("70")));
    EXPECT_TRUE(textOf("statBalloonsPopped", QStringLiteral("7")));
    EXPECT_TRUE(textOf("statCoinsCollected", QStringLiteral("+5 🪙")));
    EXPECT_TRUE(textOf("statAccuracy", QStringLiteral("77.8%")));
    shot(QStringLiteral("game_over_new_record"), 100);

    LogCapture log;
    ASSERT_TRUE(click("doubleCoinsButton"));
    EXPECT_EQ(s.runCoins, 10);
    EXPECT_FALSE(find("doubleCoinsButton")->isVisible());
    EXPECT_EQ(log.count(QStringLiteral("[AdService] Simulating rewarded ad on non-mobile platform.")), 1);

    ASSERT_TRUE(click("reviveButton"));
    EXPECT_FALSE(s.isGameOver);
    EXPECT_EQ(s.lives, 2);
    // Reviving returns to the same run, and its menu must have left before the second loss is
    // checked.
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("gameOverMenu"); }, 3000));

    ASSERT_TRUE(loseTheRun());
    // The second loss belongs to the revived run, so neither reward is offered again until a new
    // run starts.
    EXPECT_FALSE(find("reviveButton")->isVisible()) << "one revive per run";
    EXPECT_FALSE(find("doubleCoinsButton")->isVisible());
    ASSERT_TRUE(click("tryAgainButton"));
    EXPECT_TRUE(s.isPlaying);
    EXPECT_FALSE(s.isGameOver);
    EXPECT_EQ(s.gameMode, GameMode::endless);
    EXPECT_EQ(s.runCoins, 0);
}

TEST_F(MenusTest, APlayerMessageReachesTheMessageBar)
{
    ASSERT_TRUE(launch());
    services->showPlayerMessage(QStringLiteral("Score copied!"));
    EXPECT_TRUE(textOf("messageBarText", QStringLiteral("Score copied!")));
    // The text is there at once but the bar takes time to appear, hence the wait for its
    // visibility only.
    EXPECT_TRUE(runEventsUntil([this] { return isShown("messageBar"); }, 2000));
}

TEST_F(MenusTest, AScorelessRunIsNoRecordAndOffersNoDoubling)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    ASSERT_TRUE(loseTheRun());
    EXPECT_FALSE(isShown("newRecordPill"));
    EXPECT_FALSE(find("doubleCoinsButton")->isVisible());
    // Without any pops the accuracy must still read as a plain zero.
    EXPECT_TRUE(textOf("statAccuracy", QStringLiteral("0.0%")));
    EXPECT_EQ(find("gameOverPanel")->property("borderColor").value<QColor>(), QColor(0xFF, 0x52, 0x52));
    shot(QStringLiteral("game_over"), 100);
    ASSERT_TRUE(click("gameOverMainMenuButton"));
    EXPECT_FALSE(screen->state().isPlaying);
}

TEST_F(MenusTest, StageVictoryStarsAndTheWayOn)
{
    ASSERT_TRUE(launch());
    GameState& s = screen->state();
    // Pairs of lives left and stars earned: 5 lives give 3 stars, 3 give 2 and 1 gives 1. The loop
    // plays them on stages 1, 2 and 3 in turn, moving on with the menu's own button.
    const std::pair<int, int> livesToStars[] = {{5, 3}, {3, 2}, {1, 1}};
    s.startStageLevel(1);
    for (const auto& [lives, stars] : livesToStars) {
        const int stage = s.currentStage;
        ASSERT_TRUE(clearTheStage(lives));
        EXPECT_EQ(filledVictoryStars(), stars) << lives << " lives";
        EXPECT_TRUE(textOf("victoryStageTitle", QStringLiteral("Stage %1: ").arg(stage) +
                                                    GameLevel::getByNumber(stage).title.toString()));
        EXPECT_TRUE(textOf("statStageReward",
                           QStringLiteral("+%1 🪙").arg(GameLevel::getByNumber(stage).coinReward)));
        EXPECT_TRUE(textOf("statTotalBalance", QStringLiteral("%1 🪙").arg(s.totalCoins)));
        if (stars == 2)
            shot(QStringLiteral("stage_victory"), 100);
        ASSERT_TRUE(click("nextStageButton"));
        EXPECT_EQ(s.currentStage, stage + 1);
        EXPECT_TRUE(s.isPlaying);
        // Otherwise the fading menu of this stage could pass for the next stage's menu.
        ASSERT_TRUE(runEventsUntil([this] { return !isShown("stageVictoryMenu"); }, 3000));
    }
    s.startStageLevel(20);
    ASSERT_TRUE(clearTheStage(5));
    ASSERT_TRUE(click("nextStageButton"));
    EXPECT_EQ(s.currentStage, 1) << "stage 20 leads to stage 1";
}

TEST_F(MenusTest, ANewPlayersStageSheet)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(openSheet("stageAdventureButton", "levelSelectSheet"));
    // The total is 20 stages with 3 stars each, which makes 60.
    EXPECT_TRUE(textOf("starsBadge", QStringLiteral("0 / 60")));
    QQuickItem* list = find("stageList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 20);
    EXPECT_TRUE(findIn("stageRow1", "playButton")->isVisible());
    EXPECT_FALSE(findIn("stageRow1", "lockIcon")->isVisible());
    EXPECT_FALSE(findIn("stageRow2", "playButton")->isVisible());
    EXPECT_TRUE(findIn("stageRow2", "lockIcon")->isVisible());
    shot(QStringLiteral("stage_sheet"), 100);

    ASSERT_TRUE(clickIn("stageRow1", "playButton"));
    // Visible turns false only when the closing animation is over, later than opened does.
    ASSERT_TRUE(runEventsUntil([this] { return !sheet("levelSelectSheet")->property("visible").toBool(); }, 3000));
    EXPECT_TRUE(screen->state().isPlaying);
    EXPECT_EQ(screen->state().currentStage, 1);
    EXPECT_EQ(screen->state().gameMode, GameMode::stage);
}

TEST_F(MenusTest, TheStageSheetFollowsStoredStars)
{
    // Stars of 3 + 2 + 1 give the 6 on the badge. Unlocked stage 4 is the last playable row, so
    // row 5 is the first with a lock.
    writePrefs(R"({"zephyrix_unlocked_stage": 4, "zephyrix_stars_1": 3, "zephyrix_stars_2": 2,
                   "zephyrix_stars_3": 1})");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(openSheet("stageAdventureButton", "levelSelectSheet"));
    EXPECT_TRUE(textOf("starsBadge", QStringLiteral("6 / 60")));
    EXPECT_TRUE(findIn("stageRow4", "playButton")->isVisible());
    EXPECT_TRUE(findIn("stageRow5", "lockIcon")->isVisible());
    const QList<QQuickItem*> stars = findIn("stageRow2", "stageStars")->childItems();
    int filled = 0;
    // A filled star is told from an empty one by its object name, so other children of the row do
    // not count.
    for (QQuickItem* star : stars)
        filled += star->objectName() == QStringLiteral("filledStar") ? 1 : 0;
    EXPECT_EQ(filled, 2);
}

TEST_F(MenusTest, TheArmoryForANewPlayerThenBuyingEquippingAndBorrowing)
{
    ASSERT_TRUE(launch());
    GameState& s = screen->state();
    ASSERT_TRUE(openSheet("toyArsenalButton", "armorySheet"));
    EXPECT_TRUE(textOf("balanceBadge", QStringLiteral("50")));
    EXPECT_TRUE(findIn("launcherCard_safety_bow", "inUseTag")->isVisible());
    EXPECT_TRUE(findIn("launcherCard_safety_bow", "activeTag")->isVisible());
    const char* others[] = {"launcherCard_carnival_dart", "launcherCard_toy_slingshot", "launcherCard_bubble_blaster",
                            "launcherCard_magic_wand"};
    const char* prices[] = {"🪙 120", "🪙 280", "🪙 550", "🪙 1000"};
    // The starting 50 coins are below the lowest price of 120, so all four can be borrowed but
    // none bought.
    for (int i = 0; i < 4; ++i) {
        QQuickItem* price = findIn(others[i], "priceButton");
        ASSERT_NE(price, nullptr) << others[i];
        EXPECT_EQ(price->property("text").toString(), QString::fromUtf8(prices[i]));
        EXPECT_FALSE(price->property("enabled").toBool()) << others[i];
        EXPECT_TRUE(findIn(others[i], "borrowLink")->isVisible());
    }
    shot(QStringLiteral("armory"), 100);

    s.totalCoins = 120;
    // Writing the field directly tells nobody, so the signal is sent by hand to make the buttons
    // check the new balance.
    emit s.changed();
    // A balance equal to the price is enough: 120 buys the first launcher and leaves 0, while 280
    // stays out of reach.
    EXPECT_TRUE(findIn("launcherCard_carnival_dart", "priceButton")->property("enabled").toBool());
    EXPECT_FALSE(findIn("launcherCard_toy_slingshot", "priceButton")->property("enabled").toBool());
    ASSERT_TRUE(clickIn("launcherCard_carnival_dart", "priceButton"));
    EXPECT_TRUE(textOf("balanceBadge", QStringLiteral("0")));
    // Buying also equips, without a separate click.
    EXPECT_EQ(s.activeShooter->id, u"carnival_dart");
    EXPECT_TRUE(findIn("launcherCard_carnival_dart", "inUseTag")->isVisible());
    ASSERT_TRUE(findIn("launcherCard_safety_bow", "equipButton")->isVisible());

    ASSERT_TRUE(clickIn("launcherCard_safety_bow", "equipButton"));
    EXPECT_EQ(s.activeShooter->id, u"safety_bow");
    EXPECT_TRUE(findIn("launcherCard_carnival_dart", "equipButton")->isVisible());

    // Borrowing works with an empty balance, and unlike buying or equipping it closes the sheet.
    ASSERT_TRUE(clickIn("launcherCard_magic_wand", "borrowLink"));
    EXPECT_EQ(s.activeShooter->id, u"magic_wand");
    ASSERT_TRUE(runEventsUntil([this] { return !sheet("armorySheet")->property("visible").toBool(); }, 3000));
    EXPECT_TRUE(textOf("messageBarText", QStringLiteral("Magic Star Wand equipped for your next run! 🎉")));
    EXPECT_TRUE(isShown("messageBar"));
    EXPECT_TRUE(textOf("launcherChipName", QStringLiteral("Magic Star Wand")));

    ASSERT_TRUE(openSheet("launcherChip", "armorySheet"));
    EXPECT_TRUE(findIn("launcherCard_magic_wand", "inUseTag")->isVisible()) << "a lent launcher is active";
    ASSERT_TRUE(clickIn("launcherCard_safety_bow", "equipButton"));
    // Equipping an owned launcher ends the loan, so the trial pointer has to be cleared as well as
    // the active launcher changed.
    EXPECT_EQ(s.trialShooter, nullptr);
    EXPECT_EQ(s.activeShooter->id, u"safety_bow");
}

}  // namespace
