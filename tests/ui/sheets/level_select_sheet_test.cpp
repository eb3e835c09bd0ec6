/*
 * Checks that the stage sheet shows stored progress: which stages can be played, which are locked
 * and how many stars were earned. One test starts with no progress and goes on into a stage, the
 * other writes a progress file first.
 */
#include "ui_fixture.h"

namespace {

using LevelSelectSheetTest = UiFixture;

TEST_F(LevelSelectSheetTest, ANewPlayersStageSheet)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(openSheet("stageAdventureButton", "levelSelectSheet"));
    // The total is 20 stages with 3 stars each, 20 * 3 = 60.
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
    ASSERT_TRUE(runEventsUntil([this] { return !sheet("levelSelectSheet")->property("visible").toBool(); }, 3000));
    EXPECT_TRUE(screen->state().isPlaying);
    EXPECT_EQ(screen->state().currentStage, 1);
    EXPECT_EQ(screen->state().gameMode, GameMode::stage);
}

TEST_F(LevelSelectSheetTest, TheStageSheetFollowsStoredStars)
{
    // Has to come before launch(), because it replaces the store that the new engine's services
    // are given. The stars add up to 3 + 2 + 1 = 6, and stage 4 is the last one open.
    writeProgressFile(R"({"zephyrix_unlocked_stage": 4, "zephyrix_stars_1": 3, "zephyrix_stars_2": 2,
                          "zephyrix_stars_3": 1})");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(openSheet("stageAdventureButton", "levelSelectSheet"));
    EXPECT_TRUE(textOf("starsBadge", QStringLiteral("6 / 60")));
    EXPECT_TRUE(findIn("stageRow4", "playButton")->isVisible());
    EXPECT_TRUE(findIn("stageRow5", "lockIcon")->isVisible());
    const QList<QQuickItem*> stars = findIn("stageRow2", "stageStars")->childItems();
    int filled = 0;
    // Counted by object name, since the row's children also include items other than filled stars.
    for (QQuickItem* star : stars)
        filled += star->objectName() == QStringLiteral("filledStar") ? 1 : 0;
    EXPECT_EQ(filled, 2);
}

}  // namespace
