/*
 * Compares the labels on the controls card with the shortcuts the live window really has, so a
 * shortcut added without a label fails the test. The card is opened from the start menu first,
 * then closed with Escape and opened again from the pause menu of a run.
 */
#include "ui_fixture.h"

#include <QKeySequence>

namespace {

class ControlsCardTest : public UiFixture {
protected:
    // Every label of the controls card's keys and mouse actions.
    QStringList cardLabels() const
    {
        QStringList labels;
        for (QQuickItem* item : allItems()) {
            // QML gives its types generated class names, such as KeyCap_QMLTYPE_12, so only the
            // beginning can be compared.
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("KeyCap")))
                labels.append(item->property("label").toString());
        }
        return labels;
    }
};

TEST_F(ControlsCardTest, TheControlsCardOpensFromBothMenusAndNamesEveryKeyTheWindowTakes)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(click("startControlsButton"));
    ASSERT_TRUE(sheetBecomes("controlsSheet", true));
    shot(QStringLiteral("controls_card"));

    const QStringList labels = cardLabels();
    for (const char* mouse : {"Drag anywhere", "Release", "Right click", "Tab", "Shift+Tab", "Enter", "Space"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(mouse))) << mouse;
    // Every key the window listens for (F1, F11, Esc, P and any added later).
    int shortcuts = 0;
    for (QObject* object : window->findChildren<QObject*>()) {
        // QQuickShortcut is a C++ class of Qt Quick, so its name matches exactly. Disabled
        // shortcuts are skipped because they do not react to keys at this moment.
        if (qstrcmp(object->metaObject()->className(), "QQuickShortcut") != 0 || !object->property("enabled").toBool())
            continue;
        ++shortcuts;
        // Turned into the platform's own spelling, the form in which the card must name the key.
        const QString key = QKeySequence(object->property("sequence").toString()).toString(QKeySequence::NativeText);
        EXPECT_TRUE(labels.contains(key)) << key.toStdString() << " is missing from the card";
    }
    // Without a minimum the loop would also pass if it found no shortcuts at all.
    EXPECT_GE(shortcuts, 4);

    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(sheetBecomes("controlsSheet", false));
    ASSERT_TRUE(playEndless());
    QTest::keyClick(window, Qt::Key_P);
    ASSERT_TRUE(runEventsUntil([this] { return find("pauseMenu")->opacity() == 1; }, 3000));
    ASSERT_TRUE(click("pauseControlsButton"));
    ASSERT_TRUE(sheetBecomes("controlsSheet", true));
}

}  // namespace
