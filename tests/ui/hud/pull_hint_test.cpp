/*
 * Checks when the pull hint appears: in play only, and only until a first shot has been fired.
 * hintShown() reads the hint's model, which switches at once, while the pullHint item fades and
 * has to be waited for. That a shot was fired is kept in the store and outlasts a restart.
 */
#include "ui_fixture.h"

#include "aim_hint.h"

namespace {

class PullHintTest : public UiFixture {
protected:
    bool hintShown() const { return screen->aimHint()->shown(); }
};

TEST_F(PullHintTest, TheHintShowsInPlayUntilTheFirstShotEverAndNeverAfter)
{
    ASSERT_TRUE(launch());
    EXPECT_FALSE(hintShown()) << "not over the start menu";
    ASSERT_TRUE(playEndless());
    ASSERT_TRUE(hintShown());
    ASSERT_TRUE(runEventsUntil([this] { return find("pullHint")->opacity() == 1; }, 3000));
    shot(QStringLiteral("first_run_hint"), 1200);
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_FALSE(hintShown()) << "not over the pause menu";
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_TRUE(hintShown());

    ASSERT_TRUE(playAgain());
    EXPECT_TRUE(hintShown()) << "a run left without a shot keeps the hint";
    ASSERT_TRUE(fire());
    EXPECT_FALSE(hintShown()) << "the first shot ends it";
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("pullHint"); }, 3000));
    ASSERT_TRUE(playAgain());
    EXPECT_FALSE(hintShown());

    ASSERT_TRUE(restart());
    EXPECT_EQ(store->getInt(AimHint::kSeenKey), 1);
    ASSERT_TRUE(playEndless());
    EXPECT_FALSE(hintShown()) << "nor after a restart";
}

TEST_F(PullHintTest, APlayerWithABestScoreHasPlayedBeforeAndSeesNoHint)
{
    // Written before launch, so the game starts up with a best score of 80 already on record.
    writeProgressFile(R"({"zephyrix_high_score": 80})");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    EXPECT_FALSE(hintShown());
}

}  // namespace
