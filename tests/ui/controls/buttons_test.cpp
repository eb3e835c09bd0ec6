/*
 * Real key and mouse events go to the launched window, and the tests then read focus, hover and
 * tooltip from the QML items. A menu button must take focus and start play from the keyboard; a
 * HUD button must also explain itself in a tooltip.
 */
#include "ui_fixture.h"

namespace {

using ButtonsTest = UiFixture;

TEST_F(ButtonsTest, MenuButtonsAnswerTabAndEnter)
{
    ASSERT_TRUE(launch());
    QQuickItem* endless = find("endlessArcadeButton");
    endless->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Tab);
    // Backtab undoes the Tab, so focus must be back where it began.
    QTest::keyClick(window, Qt::Key_Backtab);
    ASSERT_TRUE(endless->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(screen->state().isPlaying);
}

TEST_F(ButtonsTest, ButtonsLightUpUnderThePointerAndHudButtonsSayWhatTheyDo)
{
    ASSERT_TRUE(launch());
    QQuickItem* endless = find("endlessArcadeButton");
    // QTest wants window coordinates, so a point inside the button is mapped first.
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
                // The tooltip is found by its class name, and hidden ones are passed over. It
                // appears with a delay, hence the wait.
                if (o->inherits("QQuickToolTip") && o->property("visible").toBool())
                    return o->property("text").toString() == QLatin1String("Turn sound off");
            }
            return false;
        },
        3000))
        << "no tooltip";
    shot(QStringLiteral("hud_tooltip"), 100);
}

}  // namespace
