/*
 * Checks the start menu for a new player, for a player with saved progress and in a window too
 * short for it. The saved values come from a progress file, and the texts and pills are then read
 * by item name.
 */
#include "ui_fixture.h"

namespace {

using StartMenuTest = UiFixture;

TEST_F(StartMenuTest, StartMenuShowsAFreshInstall)
{
    ASSERT_TRUE(launch());
    EXPECT_TRUE(isShown("startMenu"));
    EXPECT_TRUE(textOf("coinChipValue", QStringLiteral("50")));
    EXPECT_TRUE(textOf("launcherChipName", QStringLiteral("Safety Bow")));
    EXPECT_FALSE(isShown("bestRecordPill"));
    EXPECT_FALSE(find("hud")->isVisible());
    shot(QStringLiteral("start_menu"));
}

TEST_F(StartMenuTest, StartMenuShowsStoredProgress)
{
    // The file has to exist before launch() so that the starting game can load it. The active
    // launcher is also listed as unlocked, and the score of 1234 is what brings up the record
    // pill.
    writeProgressFile(R"({"zephyrix_high_score": 1234, "zephyrix_total_coins": 777,
                          "zephyrix_unlocked_shooters": ["magic_wand"], "zephyrix_active_shooter": "magic_wand"})");
    ASSERT_TRUE(launch());
    EXPECT_TRUE(textOf("coinChipValue", QStringLiteral("777")));
    EXPECT_TRUE(textOf("launcherChipName", QStringLiteral("Magic Star Wand")));
    EXPECT_TRUE(isShown("bestRecordPill"));
}

TEST_F(StartMenuTest, ASoftwareRenderedWindowStillWorks)
{
    // The tests run on the offscreen platform unless told otherwise, where
    // Qt Quick draws without shader effects.
    ASSERT_TRUE(launch({800, 420}));
    QQuickItem* scroll = find("startMenuScroll");
    ASSERT_NE(scroll, nullptr);
    // Content taller than the viewport is what makes scrolling necessary at a height of 420.
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height()) << "a short window scrolls the menu";
    ASSERT_TRUE(click("stageAdventureButton")) << "reachable buttons keep working";
}

}  // namespace
