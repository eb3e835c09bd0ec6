/*
 * Clears stages without real play and checks the stars, texts and next-stage button of the victory
 * menu. A helper puts the state one pop short of the goal and adds an overlapping balloon and
 * arrow, after which the running game itself notices the win and brings up the menu. A stage must
 * be in play before the helper is called, because it reads the goal from the current stage.
 */
#include "ui_fixture.h"

namespace {

class StageVictoryMenuTest : public UiFixture {
protected:
    // Clears the current stage on the next frame with one pop at `lives` lives.
    ::testing::AssertionResult clearTheStage(int lives)
    {
        GameState& s = screen->state();
        const GameLevel& row = GameLevel::getByNumber(s.currentStage);
        s.lives = lives;
        // So long an interval keeps new balloons from spawning and disturbing the prepared pop.
        s.spawnInterval = 1e9;
        // Every counter is set just short because the goal type decides which one counts. With a
        // target of 100 the pop counters stand at 99 and the score at 90, and the balloon's 10
        // points close that gap.
        s.balloonsPopped = row.goalTarget - 1;
        s.score = row.goalTarget - 10;
        s.goldenPopped = row.goalTarget - 1;
        s.freezePopped = row.goalTarget - 1;
        Balloon b;
        b.x = 300;
        b.y = 300;
        b.radius = 25;
        b.points = 10;
        // A golden or freeze goal needs a balloon of its own kind, as a normal one would not
        // advance that counter.
        b.type = row.goalType == LevelGoalType::goldenHunt     ? BalloonType::golden
                 : row.goalType == LevelGoalType::freezeMaster ? BalloonType::freeze
                                                               : BalloonType::normal;
        s.balloons.push_back(b);
        // The arrow sits on the balloon's centre at 300, 300, so they overlap without any flight.
        s.arrows.push_back(Arrow{300, 300, 0, 0, 0, true, ToyShooterType::safetyBow});
        if (!runEventsUntil([&] { return s.isStageCleared; }, 5000))
            return ::testing::AssertionFailure() << "stage " << s.currentStage << " was not cleared";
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
            // A missing star has already been reported as a failure and counts as unfilled, so the
            // loop goes on without touching null.
            filled += star && star->property("filled").toBool() ? 1 : 0;
        }
        return filled;
    }
};

TEST_F(StageVictoryMenuTest, StageVictoryStarsAndTheWayOn)
{
    ASSERT_TRUE(launch());
    GameState& s = screen->state();
    const std::pair<int, int> livesToStars[] = {{5, 3}, {3, 2}, {1, 1}};
    s.startStageLevel(1);
    for (const auto& [lives, stars] : livesToStars) {
        // Kept in a local because the next-stage button moves currentStage on before the
        // comparison below.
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
        // The helper waits for full opacity, which a menu left over from this stage could satisfy
        // too early.
        ASSERT_TRUE(runEventsUntil([this] { return !isShown("stageVictoryMenu"); }, 3000));
    }
    s.startStageLevel(20);
    ASSERT_TRUE(clearTheStage(5));
    ASSERT_TRUE(click("nextStageButton"));
    EXPECT_EQ(s.currentStage, 1) << "stage 20 leads to stage 1";
}

}  // namespace
