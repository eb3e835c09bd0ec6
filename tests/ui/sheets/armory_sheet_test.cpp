/*
 * Walks one new player through the armory in a single run: too poor to buy, then buying, equipping
 * and borrowing. The steps depend on each other, because each one starts from the coins, owned
 * launchers and active launcher the previous one left. Every step is checked both on the launcher
 * cards and in GameState.
 */
#include "ui_fixture.h"

namespace {

using ArmorySheetTest = UiFixture;

TEST_F(ArmorySheetTest, TheArmoryForANewPlayerThenBuyingEquippingAndBorrowing)
{
    ASSERT_TRUE(launch());
    GameState& s = screen->state();
    ASSERT_TRUE(openSheet("toyArsenalButton", "armorySheet"));
    EXPECT_TRUE(textOf("balanceBadge", QStringLiteral("50")));
    EXPECT_TRUE(findIn("launcherCard_safety_bow", "inUseTag")->isVisible());
    EXPECT_TRUE(findIn("launcherCard_safety_bow", "activeTag")->isVisible());
    const char* others[] = {"launcherCard_carnival_dart", "launcherCard_toy_slingshot", "launcherCard_bubble_blaster",
                            "launcherCard_magic_wand"};
    // Prices stand in the same order as the card names above; the loop pairs them by index.
    const char* prices[] = {"🪙 120", "🪙 280", "🪙 550", "🪙 1000"};
    for (int i = 0; i < 4; ++i) {
        QQuickItem* price = findIn(others[i], "priceButton");
        ASSERT_NE(price, nullptr) << others[i];
        EXPECT_EQ(price->property("text").toString(), QString::fromUtf8(prices[i]));
        // The new player's 50 coins are below even the lowest price of 120, so no card can be
        // bought, yet each can be borrowed.
        EXPECT_FALSE(price->property("enabled").toBool()) << others[i];
        EXPECT_TRUE(findIn(others[i], "borrowLink")->isVisible());
    }
    shot(QStringLiteral("armory"), 100);

    // Exactly the first price, which tests the boundary: 120 is enough for the dart and leaves 120
    // - 120 = 0, while 280 stays out of reach.
    s.totalCoins = 120;
    // Writing the field tells nobody, so the signal is sent by hand to make the cards read the new
    // balance.
    emit s.changed();
    EXPECT_TRUE(findIn("launcherCard_carnival_dart", "priceButton")->property("enabled").toBool());
    EXPECT_FALSE(findIn("launcherCard_toy_slingshot", "priceButton")->property("enabled").toBool());
    ASSERT_TRUE(clickIn("launcherCard_carnival_dart", "priceButton"));
    EXPECT_TRUE(textOf("balanceBadge", QStringLiteral("0")));
    EXPECT_EQ(s.activeShooter->id, u"carnival_dart");
    EXPECT_TRUE(findIn("launcherCard_carnival_dart", "inUseTag")->isVisible());
    ASSERT_TRUE(findIn("launcherCard_safety_bow", "equipButton")->isVisible());

    ASSERT_TRUE(clickIn("launcherCard_safety_bow", "equipButton"));
    EXPECT_EQ(s.activeShooter->id, u"safety_bow");
    EXPECT_TRUE(findIn("launcherCard_carnival_dart", "equipButton")->isVisible());

    ASSERT_TRUE(clickIn("launcherCard_magic_wand", "borrowLink"));
    EXPECT_EQ(s.activeShooter->id, u"magic_wand");
    // Borrowing closes the sheet by itself, unlike buying and equipping, after which the test goes
    // on clicking in it.
    ASSERT_TRUE(runEventsUntil([this] { return !sheet("armorySheet")->property("visible").toBool(); }, 3000));
    EXPECT_TRUE(textOf("messageBarText", QStringLiteral("Magic Star Wand equipped for your next run! 🎉")));
    EXPECT_TRUE(isShown("messageBar"));
    EXPECT_TRUE(textOf("launcherChipName", QStringLiteral("Magic Star Wand")));

    ASSERT_TRUE(openSheet("launcherChip", "armorySheet"));
    EXPECT_TRUE(findIn("launcherCard_magic_wand", "inUseTag")->isVisible()) << "a lent launcher is active";
    ASSERT_TRUE(clickIn("launcherCard_safety_bow", "equipButton"));
    // Equipping an owned launcher ends the loan as well as changing the active one.
    EXPECT_EQ(s.trialShooter, nullptr);
    EXPECT_EQ(s.activeShooter->id, u"safety_bow");
}

}  // namespace
