/*
 * Sends real key presses to the game window and checks which of pausing, resuming or closing a
 * sheet they cause. The same key acts differently depending on what is open, so each test first
 * brings the window into a known situation.
 */
#include "ui_fixture.h"

namespace {

using GamePageTest = UiFixture;

TEST_F(GamePageTest, EscapeAndPPauseAndResume)
{
    ASSERT_TRUE(launch());
    GameState& s = screen->state();
    // The key is tried before any run exists, to show that it leaves the paused flag alone.
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_FALSE(s.isPaused) << "nothing to pause on the start menu";
    ASSERT_TRUE(playEndless());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(s.isPaused);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(s.isPaused);
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_TRUE(s.isPaused);
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_FALSE(s.isPaused);
}

TEST_F(GamePageTest, EscapeClosesAnOpenSheet)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("toyArsenalButton"));
    QObject* sheet = window->findChild<QObject*>(QStringLiteral("armorySheet"));
    // Escape is sent only once the sheet is fully open, so it meets a sheet that is ready to take
    // it.
    ASSERT_TRUE(runEventsUntil([&] { return sheet->property("opened").toBool(); }, 3000));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(runEventsUntil([&] { return !sheet->property("visible").toBool(); }, 3000));
}

TEST_F(GamePageTest, F1OverPlayPausesItBehindTheControlsCard)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    QTest::keyClick(window, Qt::Key_F1);
    ASSERT_TRUE(sheetBecomes("controlsSheet", true));
    EXPECT_TRUE(screen->state().isPaused);
    // This Escape is used up by the card. If it also reached the game, it would resume the run and
    // the next check would fail.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(sheetBecomes("controlsSheet", false));
    EXPECT_TRUE(screen->state().isPaused) << "the pause menu waits, as after looking away";
    EXPECT_TRUE(runEventsUntil([this] { return isShown("pauseMenu"); }, 3000));
}

}  // namespace
