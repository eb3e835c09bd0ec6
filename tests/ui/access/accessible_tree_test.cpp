/*
 * Drives a launched game window and reads back what Qt's accessibility layer reports. Tests move
 * through menus, sheets and runs by click, key or press action, then query the interfaces for
 * role, name, description and state. The helpers return an AssertionResult, so a failure names the
 * control and what was found instead. Changes that take time are awaited with a pumped event loop.
 * Some tests edit GameState directly and emit its changed signal, so that the controls follow.
 */
#include "../ui_fixture.h"

#include <QAccessible>

#include <vector>

// The screens as a screen reader finds them: the accessible interface of
// each control (name, role, states), the focus when menus and sheets open
// and close, and nothing of another screen in the tree.
class AccessibleTreeTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Qt Quick's controls describe themselves to an active bridge.
        QAccessible::setActive(true);
    }

    // One expected control: objectName is the key for the lookup, while name is the UTF-8 text a
    // screen reader gets.
    struct Control {
        const char* objectName;
        QAccessible::Role role;
        const char* name;
    };

    // Every control of `controls` is shown, with its role and name.
    ::testing::AssertionResult describes(const std::vector<Control>& controls)
    {
        // Stops at the first mismatch, so controls further down the list go unreported until it is
        // resolved.
        for (const Control& c : controls) {
            QQuickItem* item = find(c.objectName);
            // A hidden item can still exist and carry the right name, so visibility is checked
            // before role and name.
            if (!item || !item->isVisible())
                return ::testing::AssertionFailure() << c.objectName << " is not shown";
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
            if (!a)
                return ::testing::AssertionFailure() << c.objectName << " has no accessible interface";
            const QString name = a->text(QAccessible::Name);
            if (a->role() != c.role || name != QString::fromUtf8(c.name))
                return ::testing::AssertionFailure() << c.objectName << " reads as role " << int(a->role()) << " \""
                                                     << name.toStdString() << "\", expected role " << int(c.role)
                                                     << " \"" << c.name << "\"";
        }
        return ::testing::AssertionSuccess();
    }

    // The names of every node a screen reader can reach from the window.
    QStringList namesInTree() const
    {
        QStringList names;
        // Walks the tree with its own stack instead of recursion. Each node adds its name, even an
        // empty one, and later children come first, so callers should not rely on the order.
        std::vector<QAccessibleInterface*> next{QAccessible::queryAccessibleInterface(window)};
        while (!next.empty()) {
            QAccessibleInterface* a = next.back();
            next.pop_back();
            // A null root or child is skipped at this one place instead of before each push.
            if (!a)
                continue;
            names.append(a->text(QAccessible::Name));
            for (int i = 0; i < a->childCount(); ++i)
                next.push_back(a->child(i));
        }
        return names;
    }

    ::testing::AssertionResult notInTree(const QStringList& hidden) const
    {
        // Names are compared whole: "Pause" would not match "Pause (Esc or P)". A name misspelt in
        // the list passes without notice, so keep the lists in step with the labels.
        const QStringList names = namesInTree();
        for (const QString& name : hidden) {
            if (names.contains(name))
                return ::testing::AssertionFailure() << "\"" << name.toStdString() << "\" is in the tree";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult focusOn(const char* objectName)
    {
        // The item is looked up again on each poll, since it may not exist yet while a menu or
        // sheet is opening.
        if (runEventsUntil([&] { QQuickItem* i = find(objectName); return i && i->hasActiveFocus(); }, 3000))
            return ::testing::AssertionSuccess();
        // Read after the wait has failed, so the message tells where the focus ended up.
        QQuickItem* focused = window->activeFocusItem();
        return ::testing::AssertionFailure() << "the focus is on "
                                             << (focused ? focused->objectName().toStdString() : "nothing")
                                             << ", not " << objectName;
    }

    ::testing::AssertionResult openSheet(const char* button, const char* name)
    {
        // A failed click is handed on as it is, so its own message is shown and not that of a
        // sheet that never opened.
        if (::testing::AssertionResult clicked = click(button); !clicked)
            return clicked;
        return sheetBecomes(name, true);
    }

    // What a screen reader's "activate" does: the control's press action.
    ::testing::AssertionResult press(const char* objectName)
    {
        QQuickItem* item = find(objectName);
        QAccessibleInterface* a = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        if (!a || !a->actionInterface())
            return ::testing::AssertionFailure() << objectName << " has no accessible actions";
        // No mouse or key event is sent, so this works just when the control itself answers the
        // press action.
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Success means that the action was sent, not that it had an effect; the tests check the
        // effect afterwards.
        return ::testing::AssertionSuccess();
    }

    bool announced(const QString& text)
    {
        QQuickItem* announcer = find("announcer");
        // White space around the text is ignored, so the name may differ in it when the same
        // message comes twice.
        return announcer && QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name).trimmed() == text;
    }
};

TEST_F(AccessibleTreeTest, TheStartMenuNamesItsButtons)
{
    ASSERT_TRUE(launch());
    EXPECT_TRUE(describes({
        {"startMenu", QAccessible::Dialog, "Main menu"},
        {"stageAdventureButton", QAccessible::Button, "Stage adventure"},
        {"endlessArcadeButton", QAccessible::Button, "Play endless"},
        {"toyArsenalButton", QAccessible::Button, "Toy arsenal and shop"},
        {"startSettingsButton", QAccessible::Button, "Settings"},
        {"startControlsButton", QAccessible::Button, "Controls"},
        {"rateButton", QAccessible::Button, "Rate Us"},
        {"shareButton", QAccessible::Button, "Share"},
        {"moreGamesButton", QAccessible::Button, "More Games"},
        {"feedbackButton", QAccessible::Button, "Feedback"},
    }));
    // These belong to a run, a sheet or other menus. They must be missing from the tree, not just
    // invisible, or a screen reader could wander into them.
    EXPECT_TRUE(notInTree({"Resume", "Try again", "Next stage", "Pause (Esc or P)", "Sound", "Paused"}));
}

TEST_F(AccessibleTreeTest, ARunExposesItsReadOutsAndTheyUpdate)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    EXPECT_TRUE(describes({
        {"hudHearts", QAccessible::StaticText, "Lives 5"},
        {"muteButton", QAccessible::Button, "Turn sound off"},
        {"pauseButton", QAccessible::Button, "Pause (Esc or P)"},
    }));
    EXPECT_TRUE(notInTree({"Play endless", "Stage adventure", "Resume", "Main menu"}));
    const QStringList names = namesInTree();
    EXPECT_TRUE(names.contains(QStringLiteral("Score 0"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Coins this run 0")));
    // The text after the comma is left open, but exactly one node may match, so a read-out exposed
    // twice fails.
    EXPECT_TRUE(names.filter(QStringLiteral("Level 1, ")).size() == 1);

    GameState& s = screen->state();
    s.score = 150;
    s.lives = 4;
    // The fields were set from outside, so the test sends the signal itself. The names are read
    // right after it, with no wait in between.
    emit s.changed();
    EXPECT_TRUE(namesInTree().contains(QStringLiteral("Score 150")));
    EXPECT_TRUE(describes({{"hudHearts", QAccessible::StaticText, "Lives 4"}}));
}

TEST_F(AccessibleTreeTest, ThePauseMenuIsANamedDialogThatTakesAndGivesTheFocus)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    // P opens the menu here, and the same key closes it at the end of the test.
    QTest::keyClick(window, Qt::Key_P);
    ASSERT_TRUE(runEventsUntil([this] { return isShown("pauseMenu"); }, 3000));
    EXPECT_TRUE(describes({
        {"pauseMenu", QAccessible::Dialog, "Paused"},
        {"resumeButton", QAccessible::Button, "Resume"},
        {"pauseSettingsButton", QAccessible::Button, "Settings"},
        {"pauseControlsButton", QAccessible::Button, "Controls"},
        {"pauseMainMenuButton", QAccessible::Button, "Main menu"},
    }));
    EXPECT_TRUE(focusOn("resumeButton"));
    EXPECT_TRUE(announced(QStringLiteral("Paused")));
    EXPECT_TRUE(notInTree({"Play endless", "Stage adventure"}));

    // A sheet takes the focus and gives it back to the button that opened it.
    find("pauseSettingsButton")->forceActiveFocus(Qt::TabFocusReason);
    // The button has the focus before the sheet opens, which gives the focus a known place to
    // return to.
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(sheetBecomes("settingsSheet", true));
    EXPECT_TRUE(focusOn("soundSwitch"));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(sheetBecomes("settingsSheet", false));
    EXPECT_TRUE(focusOn("pauseSettingsButton"));

    // The sheet is closed by now, so P acts on the pause menu and resumes the run.
    QTest::keyClick(window, Qt::Key_P);
    EXPECT_TRUE(focusOn("gameScreen")) << "a run that resumes takes the keys back";
}

TEST_F(AccessibleTreeTest, AScreenReaderPressesButtonsAndASheetHidesTheMenuBehindIt)
{
    ASSERT_TRUE(launch());
    // This test uses press for each step, so the way from the start menu to a paused run is walked
    // without a mouse or key event.
    ASSERT_TRUE(press("startSettingsButton"));
    ASSERT_TRUE(sheetBecomes("settingsSheet", true));
    EXPECT_TRUE(notInTree({"Main menu", "Play endless", "Stage adventure", "Rate Us"}));
    QAccessibleInterface* sound = QAccessible::queryAccessibleInterface(find("soundSwitch"));
    // Sound has to start on, because the first press must clear the checked state and the second
    // must set it again.
    ASSERT_TRUE(sound->state().checked);
    ASSERT_TRUE(press("soundSwitch"));
    EXPECT_TRUE(runEventsUntil([&] { return !sound->state().checked; }, 3000)) << "the switch did not toggle";
    ASSERT_TRUE(press("soundSwitch"));
    EXPECT_TRUE(runEventsUntil([&] { return sound->state().checked; }, 3000)) << "the switch did not toggle back";
    ASSERT_TRUE(press("settingsBackButton"));
    ASSERT_TRUE(sheetBecomes("settingsSheet", false));
    ASSERT_TRUE(press("endlessArcadeButton"));
    // The run must be going before the pause button is pressed.
    ASSERT_TRUE(runEventsUntil([this] { return screen->state().isPlaying; }, 3000));
    ASSERT_TRUE(press("pauseButton"));
    EXPECT_TRUE(runEventsUntil([this] { return announced("Paused"); }, 3000));
}

TEST_F(AccessibleTreeTest, TheSettingsSheetNamesItsSwitchesAndSlider)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(openSheet("startSettingsButton", "settingsSheet"));
    EXPECT_TRUE(describes({
        {"soundSwitch", QAccessible::CheckBox, "Sound"},
        {"fullScreenSwitch", QAccessible::CheckBox, "Full screen"},
        {"reduceMotionSwitch", QAccessible::CheckBox, "Reduce motion"},
        {"volumeSlider", QAccessible::Slider, "Effects volume"},
        {"settingsBackButton", QAccessible::Button, "Back"},
    }));
    QAccessibleInterface* sound = QAccessible::queryAccessibleInterface(find("soundSwitch"));
    EXPECT_TRUE(sound->state().checked);
    // Enter works where Space does.
    find("soundSwitch")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    // Read with no wait, so the switch must have toggled by the time keyClick returns.
    EXPECT_FALSE(sound->state().checked);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(sound->state().checked);
}

TEST_F(AccessibleTreeTest, TheShopSaysWhatEachButtonBuysAndWhichAreOutOfReach)
{
    ASSERT_TRUE(launch());
    GameState& s = screen->state();
    ASSERT_TRUE(openSheet("toyArsenalButton", "armorySheet"));
    QQuickItem* dartCard = find("launcherCard_carnival_dart");
    ASSERT_NE(dartCard, nullptr);
    // The card's object name carries the launcher's id, while the button's name does not, so the
    // button is searched for inside its card.
    QQuickItem* buyDarts = findItem(dartCard, QStringLiteral("priceButton"));
    QAccessibleInterface* buy = QAccessible::queryAccessibleInterface(buyDarts);
    EXPECT_EQ(buy->text(QAccessible::Name), QStringLiteral("Buy Carnival Darts for 120 coins"));
    // Qt 6.4 reports a disabled button as enabled; the description says it.
    EXPECT_EQ(buy->text(QAccessible::Description), QStringLiteral("Not enough coins yet")) << "50 coins do not buy it";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dartCard)->text(QAccessible::Name),
              QStringLiteral("Carnival Darts, 120 coins"));

    // Exactly the price of the darts: 120 coins must be enough, and the hint about missing coins
    // has to go.
    s.totalCoins = 120;
    emit s.changed();
    EXPECT_EQ(buy->text(QAccessible::Description), QString());
    buyDarts->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    // One key press both buys the darts and makes them the active launcher.
    EXPECT_EQ(s.activeShooter->id, u"carnival_dart") << "Enter buys as Space does";

    QQuickItem* equipBow = findItem(find("launcherCard_safety_bow"), QStringLiteral("equipButton"));
    // With the darts active, the bow's card must offer to equip it.
    ASSERT_TRUE(equipBow->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(equipBow)->text(QAccessible::Name), QStringLiteral("Equip Safety Bow"));
    equipBow->forceActiveFocus(Qt::TabFocusReason);
    // Key_Enter is the keypad key and Key_Return the main one; this test uses one for each button.
    QTest::keyClick(window, Qt::Key_Enter);
    EXPECT_EQ(s.activeShooter->id, u"safety_bow") << "Enter equips as Space does";
}

TEST_F(AccessibleTreeTest, AMessageAndALostLifeAreAnnouncedAsAChange)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    QQuickItem* announcer = find("announcer");
    ASSERT_NE(announcer, nullptr);
    // Sent by hand, so the test covers the way from a message to the announcer and not what causes
    // a message.
    emit screen->game()->messageRequested(QStringLiteral("Saved"));
    EXPECT_TRUE(announced(QStringLiteral("Saved")));
    // Kept untrimmed, since announced would hide the very difference that is compared below.
    const QString first = QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name);
    emit screen->game()->messageRequested(QStringLiteral("Saved"));
    EXPECT_NE(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), first)
        << "the same message again is a change too, so it is said again";

    GameState& s = screen->state();
    // At y = -100 with radius 25 the balloon's lower edge is at -75, above the top of the field.
    // The running game has to notice that and take one of the 5 lives, so the announcement comes
    // from the game's own step.
    Balloon escaping;
    escaping.y = -100;
    escaping.radius = 25;
    s.balloons.push_back(escaping);
    ASSERT_TRUE(runEventsUntil([&] { return s.lives == 4; }, 5000));
    EXPECT_TRUE(announced(QStringLiteral("Escaped! Life lost, 4 left")));
}

TEST_F(AccessibleTreeTest, GameOverIsAnnouncedAndItsMenuTakesTheFocus)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(playEndless());
    ASSERT_TRUE(loseTheRun());
    // Checked with no wait: once loseTheRun has succeeded, the announcement must already be out.
    EXPECT_TRUE(announced(QStringLiteral("Game over. Score 0")));
    EXPECT_TRUE(describes({
        {"gameOverMenu", QAccessible::Dialog, "Game over"},
        {"tryAgainButton", QAccessible::Button, "Try again"},
        {"gameOverMainMenuButton", QAccessible::Button, "Main menu"},
    }));
    EXPECT_TRUE(focusOn("tryAgainButton"));
}

TEST_F(AccessibleTreeTest, LessMotionStillsTheHeartsAndPlaysTheHintOnceWithoutChangingTheRun)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(openSheet("startSettingsButton", "settingsSheet"));
    // The setting is switched by key in the sheet, so it passes through the control to the
    // services before the run starts.
    find("reduceMotionSwitch")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Space);
    // Asserted, because the checks for stillness below would mean nothing without the setting.
    ASSERT_TRUE(services->reduceMotion());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(sheetBecomes("settingsSheet", false));
    ASSERT_TRUE(playEndless());
    // The animation is fetched as a plain QObject, since find returns items and an animation is
    // not one.
    QObject* hint = window->findChild<QObject*>(QStringLiteral("pullHintAnimation"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->property("loops").toInt(), 1);

    QQuickItem* hearts = find("hudHearts");
    // Scene coordinates also show a shift made by a parent or a transform, which the item's own x
    // and y would miss.
    const QPointF at = hearts->mapToScene(QPointF());
    GameState& s = screen->state();
    Balloon escaping;
    escaping.y = -100;
    escaping.radius = 25;
    s.balloons.push_back(escaping);
    bool moved = false;
    // Waits for the reaction to begin as well as for the lost life; otherwise the sampling below
    // could end at once and see no movement.
    ASSERT_TRUE(runEventsUntil([&] { return s.lives == 4 && hearts->property("reacting").toBool(); }, 5000));
    runEventsUntil([&] {
        // Samples the position on each poll and remembers a shift, even when the hearts are back
        // in place at the end.
        moved = moved || hearts->mapToScene(QPointF()) != at;
        return !hearts->property("reacting").toBool();
    }, 3000);
    EXPECT_FALSE(moved) << "the hearts shook";
    EXPECT_EQ(s.lives, 4) << "the rules are the same";

    // The setting is read again after the restart, so it must have been stored and not just held
    // in memory.
    ASSERT_TRUE(restart());
    EXPECT_TRUE(services->reduceMotion()) << "the wish is kept in the progress file";
}
