/*
 * Covers the help a player gets: the aiming hint of the first run, the card of controls, and
 * skipping the splash screen. The hint depends on stored data as well as on the current screen, so
 * those tests pause, quit, shoot and restart to see when it returns. The card is compared with the
 * shortcuts found in the live window. The splash tests load the interface themselves, as they have
 * to act before the game screen exists.
 */
#include "ui_fixture.h"

#include "aim_hint.h"

#include <QKeySequence>

namespace {

class PlayerHelpTest : public UiFixture {
protected:
    // Asks the hint's logic, which changes at once; the drawn item pullHint fades and has to be
    // waited for.
    bool hintShown() const { return screen->aimHint()->shown(); }

    // Quits the run through the pause menu and starts a new endless one.
    ::testing::AssertionResult playAgain()
    {
        // The key toggles, so this helper must be called with a run in play; on a paused run it
        // would resume instead.
        QTest::keyClick(window, Qt::Key_P);
        // A menu's buttons are clicked only at full opacity, because a menu that is still fading
        // may ignore them.
        if (!runEventsUntil([this] { return find("pauseMenu")->opacity() == 1; }, 3000))
            return ::testing::AssertionFailure() << "no pause menu";
        if (!click("pauseMainMenuButton"))
            return ::testing::AssertionFailure() << "no main menu button";
        if (!runEventsUntil([this] { return find("startMenu")->opacity() == 1; }, 3000))
            return ::testing::AssertionFailure() << "no start menu";
        return playEndless();
    }

    // Every label of the controls card's keys and mouse actions.
    QStringList cardLabels() const
    {
        QStringList labels;
        for (QQuickItem* item : allItems()) {
            // Types defined in QML get a generated suffix on their class name, so only its
            // beginning can be compared.
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("KeyCap")))
                labels.append(item->property("label").toString());
        }
        return labels;
    }
};

TEST_F(PlayerHelpTest, TheHintShowsInPlayUntilTheFirstShotEverAndNeverAfter)
{
    ASSERT_TRUE(launch());
    EXPECT_FALSE(hintShown()) << "not over the start menu";
    ASSERT_TRUE(playEndless());
    ASSERT_TRUE(hintShown());
    // Waits until the hint has faded in fully, so the picture does not catch it half transparent.
    ASSERT_TRUE(runEventsUntil([this] { return find("pullHint")->opacity() == 1; }, 3000));
    shot(QStringLiteral("first_run_hint"), 1200);
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_FALSE(hintShown()) << "not over the pause menu";
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_TRUE(hintShown());

    // No shot has been fired so far, so quitting and starting anew must not use up the hint.
    ASSERT_TRUE(playAgain());
    EXPECT_TRUE(hintShown()) << "a run left without a shot keeps the hint";
    ASSERT_TRUE(fire());
    EXPECT_FALSE(hintShown()) << "the first shot ends it";
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("pullHint"); }, 3000));
    ASSERT_TRUE(playAgain());
    EXPECT_FALSE(hintShown());

    ASSERT_TRUE(restart());
    // The store must hold the mark after the restart, since the hint's state in memory does not
    // outlive it.
    EXPECT_EQ(store->getInt(AimHint::kSeenKey), 1);
    ASSERT_TRUE(playEndless());
    EXPECT_FALSE(hintShown()) << "nor after a restart";
}

TEST_F(PlayerHelpTest, APlayerWithABestScoreHasPlayedBeforeAndSeesNoHint)
{
    // Only a best score is stored, not the mark that the hint was seen, so the score alone has to
    // keep the hint away.
    writePrefs(R"({"zephyrix_high_score": 80})");
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    EXPECT_FALSE(hintShown());
}

TEST_F(PlayerHelpTest, TheControlsCardOpensFromBothMenusAndNamesEveryKeyTheWindowTakes)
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
        // Shortcuts are recognised by their class name, and disabled ones are skipped because the
        // window does not react to them.
        if (qstrcmp(object->metaObject()->className(), "QQuickShortcut") != 0 || !object->property("enabled").toBool())
            continue;
        ++shortcuts;
        // Going through QKeySequence gives every key one spelling, so a shortcut written as Escape
        // is looked up as Esc.
        const QString key = QKeySequence(object->property("sequence").toString()).toString(QKeySequence::NativeText);
        EXPECT_TRUE(labels.contains(key)) << key.toStdString() << " is missing from the card";
    }
    // Without this lower bound the loop would pass even if it had found no shortcut at all.
    EXPECT_GE(shortcuts, 4);

    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(sheetBecomes("controlsSheet", false));
    ASSERT_TRUE(playEndless());
    QTest::keyClick(window, Qt::Key_P);
    ASSERT_TRUE(runEventsUntil([this] { return find("pauseMenu")->opacity() == 1; }, 3000));
    ASSERT_TRUE(click("pauseControlsButton"));
    ASSERT_TRUE(sheetBecomes("controlsSheet", true));
}

// The splash's own timer is stopped, so only the player's input can hand over.
class SplashSkipTest : public UiFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SplashSkipTest, AClickOrEnterOnTheSplashGoesStraightToTheGame)
{
    makeEngine();
    engine->load(zephyrixMainQml());
    // The window is taken from the engine while the splash is still up, and it must be exposed
    // before input can be sent to it.
    window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QQuickItem* splash = find("splashScreen");
    ASSERT_NE(splash, nullptr);
    int timers = 0;
    for (QObject* child : splash->findChildren<QObject*>()) {
        if (qstrcmp(child->metaObject()->className(), "WallClockTimer") == 0) {
            child->setProperty("running", false);
            ++timers;
        }
    }
    // Proves that the timer was really found and stopped; otherwise the splash could end by itself
    // and the test would pass without any input.
    ASSERT_EQ(timers, 1);

    if (qstrcmp(GetParam(), "click") == 0)
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, window->height() / 2));
    else
        QTest::keyClick(window, Qt::Key_Return);
    // The game screen is awaited first and the splash's removal second, so both may exist together
    // for a while.
    ASSERT_TRUE(runEventsUntil([this] { return find("gameScreen") != nullptr; }, 5000));
    ASSERT_TRUE(runEventsUntil([this] { return find("splashScreen") == nullptr; }, 5000));
    EXPECT_FALSE(qobject_cast<GameScreen*>(find("gameScreen"))->state().isPlaying)
        << "the input that skipped the splash starts nothing";
}

// The lambda turns each input's name into the test's name, and the test body compares the same
// string to choose mouse or keyboard.
INSTANTIATE_TEST_SUITE_P(Inputs, SplashSkipTest, ::testing::Values("click", "enter"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
