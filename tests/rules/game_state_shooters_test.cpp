/*
 * Checks buying, selecting and lending launchers, both in the running state and in the saved
 * preferences. A purchase or a selection changes the active launcher and is stored, while a lend
 * changes the active launcher only in memory and ends on quitting or on a purchase. The tests
 * compare launchers by address, because the state holds pointers to the rows of ToyShooter::all().
 */
#include "game_state_fixture.h"

namespace {

// The helpers name catalog rows by index, so reordering ToyShooter::all() would change what these
// tests buy and lend.
class ShootersTest : public GameStateFixture {
protected:
    static const ToyShooter& bow() { return ToyShooter::all()[0]; }
    static const ToyShooter& darts() { return ToyShooter::all()[1]; }
    static const ToyShooter& slingshot() { return ToyShooter::all()[2]; }
    static const ToyShooter& wand() { return ToyShooter::all()[4]; }

    ::testing::AssertionResult storedShooters(const QStringList& owned, const QString& active)
    {
        // Compares the owned ids as a list, so their order counts: the starting launcher first,
        // then purchases as they were made.
        const QJsonObject saved = savedPrefs();
        QStringList storedOwned;
        for (const auto& v : saved.value(GameState::kUnlockedShootersKey).toArray())
            storedOwned << v.toString();
        const QString storedActive = saved.value(GameState::kActiveShooterKey).toString();
        if (storedOwned == owned && storedActive == active)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "stored [" << storedOwned.join(',').toStdString() << "] active "
                                             << storedActive.toStdString();
    }
};

// The price is 120, so this is the boundary where the balance just suffices and drops to 0.
// Paying, owning and equipping together produce one notification.
TEST_F(ShootersTest, BuyingWithExactlyThePriceEquipsAndStores)
{
    GameState& s = open();
    s.totalCoins = 120;
    EXPECT_TRUE(s.unlockShooter(darts()));
    EXPECT_EQ(s.totalCoins, 0);
    EXPECT_EQ(s.activeShooter, &darts());
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(storedShooters({QStringLiteral("safety_bow"), QStringLiteral("carnival_dart")},
                               QStringLiteral("carnival_dart")));
    EXPECT_EQ(savedPrefs().value(GameState::kTotalCoinsKey).toInteger(), 0);
}

TEST_F(ShootersTest, BuyingWith200CoinsLeaves80Stored)
{
    GameState& s = open();
    s.totalCoins = 200;
    ASSERT_TRUE(s.unlockShooter(darts()));
    EXPECT_EQ(savedPrefs().value(GameState::kTotalCoinsKey).toInteger(), 80);
}

TEST_F(ShootersTest, RefusedPurchasesChangeNothing)
{
    GameState& s = open();
    // One coin short of the price.
    s.totalCoins = 119;
    EXPECT_FALSE(s.unlockShooter(darts()));
    // Plenty of coins, so ownership alone is the reason for the refusal, and nothing is charged.
    s.totalCoins = 5000;
    EXPECT_FALSE(s.unlockShooter(bow()));  // owned from the start
    EXPECT_EQ(s.totalCoins, 5000);
    EXPECT_EQ(s.unlockedShooterIds.size(), 1);
    EXPECT_EQ(notifications, 0);
}

TEST_F(ShootersTest, SelectingNeedsOwnershipAndAlwaysStores)
{
    GameState& s = open();
    // Not owned, so the call leaves the active launcher alone and stays silent.
    s.selectShooter(wand());
    EXPECT_EQ(s.activeShooter, &bow());
    EXPECT_EQ(notifications, 0);
    // Already equipped, yet the call still notifies and the choice ends up stored.
    s.selectShooter(bow());
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(storedShooters({QStringLiteral("safety_bow")}, QStringLiteral("safety_bow")));
}

TEST_F(ShootersTest, ALendIsNeverStoredAndEndsOnQuitWithTheFirstOwned)
{
    GameState& s = open();
    s.totalCoins = 280;
    ASSERT_TRUE(s.unlockShooter(slingshot()));
    // The stored active launcher must remain the slingshot even though the wand is active by the
    // time the values are read back.
    s.testShooterForRun(wand());  // before the purchase's writes land
    EXPECT_EQ(s.activeShooter, &wand());
    EXPECT_EQ(s.trialShooter, &wand());
    EXPECT_FALSE(s.unlockedShooterIds.contains(QStringLiteral("magic_wand")));
    EXPECT_TRUE(storedShooters({QStringLiteral("safety_bow"), QStringLiteral("toy_slingshot")},
                               QStringLiteral("toy_slingshot")));

    // Two starts in a row stand for a run and its retry; neither ends the lend.
    s.startEndlessGame();
    s.startEndlessGame();
    EXPECT_EQ(s.activeShooter, &wand()) << "a retry keeps the lend";
    s.quitGame();
    EXPECT_EQ(s.activeShooter, &bow()) << "not the slingshot equipped before the lend";
    EXPECT_EQ(s.trialShooter, nullptr);

    // The quit did not store its switch to the bow, so a newly opened state still gets the
    // slingshot from the preferences.
    GameState& again = open();
    EXPECT_EQ(again.activeShooter, &slingshot()) << "the next launch restores the stored launcher";
}

// The purchase replaces the lent wand with the bought launcher and clears trialShooter, so a later
// quit has no lend to undo. The wand does not enter the owned ids.
TEST_F(ShootersTest, BuyingDuringALendEndsIt)
{
    GameState& s = open();
    s.testShooterForRun(wand());
    s.totalCoins = 120;
    ASSERT_TRUE(s.unlockShooter(darts()));
    EXPECT_EQ(s.trialShooter, nullptr);
    EXPECT_EQ(s.activeShooter, &darts());
    EXPECT_TRUE(storedShooters({QStringLiteral("safety_bow"), QStringLiteral("carnival_dart")},
                               QStringLiteral("carnival_dart")));
}

TEST_F(ShootersTest, LaunchersAreHeldAsCatalogRows)
{
    GameState& s = open();
    // A copy has its own address. The state must look up the matching row and keep a pointer to
    // that, so it does not depend on how long the caller's object lives.
    const ToyShooter copy = wand();
    s.testShooterForRun(copy);
    EXPECT_EQ(s.activeShooter, &wand());
}

}  // namespace
