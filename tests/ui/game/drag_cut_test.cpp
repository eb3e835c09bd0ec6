/*
 * Cuts a real mouse drag short in one of five ways and checks that no aim, shot or arrow is left,
 * either at once or after play resumes. The parameter passes through cutBy and later
 * backToPlayAfter, whose branches must match: each way back undoes the state its cut left. The
 * steps return AssertionResult, so a failed one stops the test with its own message.
 */
#include "ui_fixture.h"

namespace {

// What may cut a drag short, and how the player gets back to play after it.
enum class Cut { pause, gameOver, focusLoss, controlsSheet, pointerGrabLost };

struct CutCase {
    const char* name;
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
    Cut cut;
};

::testing::AssertionResult noAim(const GameState& s)
{
    // A leftover drag point fails too, though the message prints only the flag and the power:
    // "aiming 0, power 0" means that dragStart or dragCurrent is still set.
    if (s.isAiming || s.dragStart || s.dragCurrent || s.aimPower != 0)
        return ::testing::AssertionFailure() << "the aim is still there: aiming " << s.isAiming << ", power " << s.aimPower;
    return ::testing::AssertionSuccess();
}

class DragCutFixture : public UiFixture {
protected:
    ::testing::AssertionResult pressP(bool paused)
    {
        // One key both pauses and resumes, so callers pass the state they expect after it. The
        // state is read straight after the key, without waiting.
        QTest::keyClick(window, Qt::Key_P);
        if (screen->state().isPaused != paused)
            return ::testing::AssertionFailure() << "P did not " << (paused ? "pause" : "resume");
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult activate(QWindow* target)
    {
        target->requestActivate();
        if (!QTest::qWaitForWindowActive(target))
            return ::testing::AssertionFailure() << "a window never became active";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult cutBy(Cut cut)
    {
        switch (cut) {
        case Cut::pause:
            return pressP(true);
        case Cut::gameOver:
            return loseTheRun();
        case Cut::focusLoss:
            other.resize(100, 100);
            other.show();
            // Waiting until the second window is active ensures that the game has lost the focus
            // before the aim is checked.
            return activate(&other);
        case Cut::controlsSheet:
            QTest::keyClick(window, Qt::Key_F1);
            return sheetBecomes("controlsSheet", true);
        case Cut::pointerGrabLost:
            screen->ungrabMouse();
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure();
    }

    ::testing::AssertionResult backToPlayAfter(Cut cut)
    {
        switch (cut) {
        case Cut::pause:
            return pressP(false);
        case Cut::gameOver:
            return click("tryAgainButton");
        case Cut::focusLoss:
            if (::testing::AssertionResult back = activate(window); !back)
                return back;
            // Getting the focus back does not resume play, so P is still needed here, as it is
            // once the controls sheet has closed.
            return pressP(false);
        case Cut::controlsSheet:
            QTest::keyClick(window, Qt::Key_Escape);
            if (::testing::AssertionResult closed = sheetBecomes("controlsSheet", false); !closed)
                return closed;
            return pressP(false);
        case Cut::pointerGrabLost:
            // Losing the grab opens no menu and pauses nothing, so there is nothing to undo.
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure();
    }

    // Play goes on, advances frames, and no menu is left taking the pointer.
    ::testing::AssertionResult playGoesOn()
    {
        // At least two new frames are needed: from a count of 10, the wait ends at 12.
        const int frames = screen->framesAdvanced();
        if (!runEventsUntil([&] { return screen->state().isActivePlay() && screen->framesAdvanced() > frames + 1; }, 5000))
            return ::testing::AssertionFailure() << "play did not go on";
        if (!runEventsUntil([this] { return !isShown("pauseMenu") && !isShown("gameOverMenu"); }, 3000))
            return ::testing::AssertionFailure() << "a menu stayed";
        return ::testing::AssertionSuccess();
    }

    // A member, so that it stays open until the test ends; a local in cutBy would close on return
    // and could hand the focus back.
    QWindow other;
};

class DragCutTest : public DragCutFixture, public ::testing::WithParamInterface<CutCase> {};

TEST_P(DragCutTest, ADragCutShortLeavesNoAimNowOrWhenPlayGoesOn)
{
    ASSERT_TRUE(launch());
    // The focus-loss case needs a window that has the focus to begin with.
    ASSERT_TRUE(activate(window));
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    ASSERT_TRUE(startAiming());

    ASSERT_TRUE(cutBy(GetParam().cut));
    EXPECT_TRUE(noAim(s)) << "as the drag is cut";
    QTest::mouseMove(window, QPoint(640, 540));
    EXPECT_TRUE(noAim(s)) << "the held button pulls nothing";
    // The button is released before the way back, so that a click on tryAgainButton starts with no
    // button held.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(640, 540));

    ASSERT_TRUE(backToPlayAfter(GetParam().cut));
    ASSERT_TRUE(playGoesOn());
    EXPECT_TRUE(noAim(s)) << "back in play";
    EXPECT_EQ(s.shotsFired, 0);
    EXPECT_TRUE(s.arrows.empty());
    EXPECT_TRUE(fire()) << "the next drag aims and fires as usual";
}

INSTANTIATE_TEST_SUITE_P(Cuts, DragCutTest,
                         ::testing::Values(CutCase{"pause", Cut::pause}, CutCase{"game_over", Cut::gameOver},
                                           CutCase{"focus_loss", Cut::focusLoss},
                                           CutCase{"controls_sheet", Cut::controlsSheet},
                                           CutCase{"pointer_grab_lost", Cut::pointerGrabLost}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
