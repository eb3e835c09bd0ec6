#include "ui_fixture.h"

namespace {

class DesktopMannersTest : public UiFixture {
protected:
    // The focus rings now visible anywhere in the window.
    int visibleFocusRings() const
    {
        int shown = 0;
        for (QQuickItem* item : allItems()) {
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
