/*
 * Three habits of the desktop window are tested on the launched game: focus rings that follow the
 * keyboard, buttons that answer the pointer, and hearts that react to a lost life. The first two
 * send input events, the last one edits the live GameState and lets the running game act on it.
 */
#include "ui_fixture.h"

namespace {

class DesktopMannersTest : public UiFixture {
protected:
    // The focus rings now visible anywhere in the window.
    int visibleFocusRings() const
    {
        int shown = 0;
        for (QQuickItem* item : allItems()) {
            // Hidden parents hide their rings too, so this counts rings on items really shown.
            if (item->objectName() == QLatin1String("focusRing") && item->isVisible())
                ++shown;
        }
        return shown;
    }
};

TEST_F(DesktopMannersTest, TheFocusRingShowsAfterTheKeyboardAndNeverAfterAClick)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("stageAdventureButton"));
    ASSERT_TRUE(sheetBecomes("levelSelectSheet", true));
    ASSERT_TRUE(click("levelSheetBackButton"));
    ASSERT_TRUE(sheetBecomes("levelSelectSheet", false));
    EXPECT_EQ(visibleFocusRings(), 0) << "the clicked buttons show no ring";

    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(visibleFocusRings(), 1);
    shot(QStringLiteral("focus_ring"));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
    // Brings a ring back by keyboard, so that the click below has one to hide.
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem* focused = window->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(click(focused->objectName().toLatin1().constData()));
    EXPECT_EQ(visibleFocusRings(), 0) << "a click on the focused button hides its ring";
}

TEST_F(DesktopMannersTest, ButtonsLightUpUnderThePointerAndHudButtonsSayWhatTheyDo)
{
    ASSERT_TRUE(launch());
    QQuickItem* endless = find("endlessArcadeButton");
    QTest::mouseMove(window, endless->mapToScene(QPointF(20, 25)).toPoint());
    EXPECT_TRUE(endless->property("hovered").toBool());
    shot(QStringLiteral("hover"));

    ASSERT_TRUE(playEndless());
    QQuickItem* mute = find("muteButton");
    QTest::mouseMove(window, mute->mapToScene(QPointF(22, 22)).toPoint());
    EXPECT_TRUE(mute->property("hovered").toBool());
    ASSERT_TRUE(runEventsUntil(
        [&] {
            // The one tooltip Qt Quick shares among all items belongs to the engine.
            for (QObject* o : engine->findChildren<QObject*>()) {
                // Matched by class name, skipping hidden tooltips; the first visible one decides.
                if (o->inherits("QQuickToolTip") && o->property("visible").toBool())
                    return o->property("text").toString() == QLatin1String("Turn sound off");
            }
            return false;
        },
        3000))
        << "no tooltip";
    shot(QStringLiteral("hud_tooltip"), 100);
}

TEST_F(DesktopMannersTest, TheHeartsReactToALostLifeAndOnlyToALoss)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    QQuickItem* hearts = find("hudHearts");
    s.lives = 3;
    s.balloons.clear();
    // An interval this long keeps new balloons away, so no other balloon can cost a life.
    s.spawnInterval = 1e9;
    Balloon escaping;
    // With radius 25 the lowest point is at -75, wholly above the top edge, so the balloon counts
    // as escaped and lives go from 3 to 2.
    escaping.y = -100;
    escaping.radius = 25;
    s.balloons.push_back(escaping);
    ASSERT_TRUE(runEventsUntil([&] { return hearts->property("reacting").toBool(); }, 3000));
    EXPECT_EQ(s.lives, 2);
    shot(QStringLiteral("hearts_react"), 120);
    // The first reaction must be over, or it would be taken for one to the life gained below.
    ASSERT_TRUE(runEventsUntil([&] { return !hearts->property("reacting").toBool(); }, 3000));

    Balloon heart;
    heart.type = BalloonType::heart;
    heart.x = 300;
    heart.y = 300;
    heart.radius = 25;
    s.balloons.push_back(heart);
    // The arrow is put right on the heart at 300, 300, so the game finds the hit without a shot
    // and lives return to 3.
    s.arrows.push_back(Arrow{300, 300, 0, 0, 0, true, ToyShooterType::safetyBow});
    ASSERT_TRUE(runEventsUntil([&] { return s.lives == 3; }, 3000));
    // Gives a wrongly started reaction the chance to show before the check.
    drainEvents();
    EXPECT_FALSE(hearts->property("reacting").toBool()) << "a life gained is no loss";
}

}  // namespace
