#include "ui_fixture.h"

namespace {

using PauseMenuTest = UiFixture;

TEST_F(PauseMenuTest, MenuButtonsOfAFadingMenuDoNothing)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("endlessArcadeButton"));
    GameState& s = screen->state();
    s.togglePause();
    ASSERT_TRUE(runEventsUntil([this] { return find("pauseMenu")->opacity() == 1; }, 3000));
    ASSERT_TRUE(click("pauseMainMenuButton"));
    EXPECT_FALSE(s.isPlaying);
    // The pause menu is still fading out above the start menu: a second click
    // lands on it and must not start anything.
    ASSERT_TRUE(find("pauseMenu")->isVisible());
    QQuickItem* resume = find("resumeButton");
    QTest::mouseClick(window, Qt::LeftButton, {},
                      resume->mapToScene(QPointF(resume->width() / 2, resume->height() / 2)).toPoint());
    EXPECT_FALSE(s.isPlaying);
    EXPECT_FALSE(s.isPaused);
}

}  // namespace
