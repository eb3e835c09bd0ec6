/*
 * The focus ring must follow the way a control got its focus: shown after Tab, hidden after a
 * click. The test alternates clicks and keys and counts the visible rings after them.
 */
#include "ui_fixture.h"

namespace {

class FocusRingTest : public UiFixture {
protected:
    // The focus rings now visible anywhere in the window.
    int visibleFocusRings() const
    {
        int shown = 0;
        for (QQuickItem* item : allItems()) {
            // isVisible() is also false when a parent is hidden, so rings inside a closed sheet
            // don't count.
            if (item->objectName() == QLatin1String("focusRing") && item->isVisible())
                ++shown;
        }
        return shown;
    }
};

TEST_F(FocusRingTest, TheFocusRingShowsAfterTheKeyboardAndNeverAfterAClick)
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
    // click() finds its target by object name, so the focused item needs one.
    ASSERT_TRUE(click(focused->objectName().toLatin1().constData()));
    EXPECT_EQ(visibleFocusRings(), 0) << "a click on the focused button hides its ring";
}

}  // namespace
