#pragma once

#include "file_preference_store.h"
#include "game_fonts.h"
#include "support/event_loop.h"
#include "support/qt_printers.h"
#include "game_screen.h"
#include "game_services.h"
#include "pad_source.h"
#include "scene_backend.h"
#include "zephyrix_app.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The real screens on a temporary progress file. Set ZEPHYRIX_SHOTS_DIR to
// keep a PNG of each screen a test names.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool appReady = false;
        if (!appReady) {
            setUpZephyrixApplication(*qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
            setUpGameFonts();
            // As the program picks it: ZEPHYRIX_SCENE_BACKEND lets a test
            // command run the screens on either renderer.
            useSceneBackendForMachine();
            appReady = true;
        }
        store = std::make_unique<FilePreferenceStore>(dir.filePath(QStringLiteral("preferences.json")));
    }

    void TearDown() override
    {
        engine.reset();
        drainEvents();
    }

    void writeProgressFile(const QByteArray& json)
    {
        QFile file(dir.filePath(QStringLiteral("preferences.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        store = std::make_unique<FilePreferenceStore>(dir.filePath(QStringLiteral("preferences.json")));
    }

    // Loads the screens and waits for the game page behind the splash.
    ::testing::AssertionResult launch(QSize size = {1280, 800})
    {
        makeEngine();
        engine->load(zephyrixMainQml());
        if (engine->rootObjects().isEmpty())
            return ::testing::AssertionFailure() << "the screens did not load";
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        window->resize(size);
        if (!QTest::qWaitForWindowExposed(window))
            return ::testing::AssertionFailure() << "the window was never shown";
        // Keys reach the page's shortcuts only in the active window.
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window))
            return ::testing::AssertionFailure() << "the window never became active";
        if (!runEventsUntil([this] { return find("gameScreen") != nullptr; }, 15000))
            return ::testing::AssertionFailure() << "the splash never handed over";
        screen = qobject_cast<GameScreen*>(find("gameScreen"));
        // The page takes input once its fade-in is over.
        if (!runEventsUntil([this] { return !find("rootStack")->property("busy").toBool(); }, 5000))
            return ::testing::AssertionFailure() << "the page never finished fading in";
        // The HUD, the other menus and the sheets are built after the page's first frame.
        if (!runEventsUntil([this] { return find("gamePage")->property("built").toBool(); }, 10000))
            return ::testing::AssertionFailure() << "the page's menus and sheets were never built";
        if (!runEventsUntil([this] { return screen->state().screenSize.width() > 0; }))
            return ::testing::AssertionFailure() << "the play area size never reached the model";
        return ::testing::AssertionSuccess();
    }

    // A new engine whose screens keep their progress in the test's file and
    // hear of it in their message bar, wired as the program wires them.
    void makeEngine()
    {
        engine = std::make_unique<QQmlApplicationEngine>();
        services = new GameServices(store.get(), engine.get());
        if (padSource)
            services->usePadSource(*padSource);
        QObject::connect(store.get(), &FilePreferenceStore::playerNotice, services, &GameServices::showPlayerMessage);
    }

    // Closes the screens as the program ends (every write on disk) and starts
    // them again on the same progress file.
    ::testing::AssertionResult restart(QSize size = {1280, 800})
    {
        engine.reset();
        window = nullptr;
        screen = nullptr;
        drainEvents();
        store->flush();
        store = std::make_unique<FilePreferenceStore>(dir.filePath(QStringLiteral("preferences.json")));
        return launch(size);
    }

    // Presses on the play area and pulls down by 100 px, keeping the button held.
    ::testing::AssertionResult startAiming()
    {
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(600, 400));
        QTest::mouseMove(window, QPoint(600, 450));
        QTest::mouseMove(window, QPoint(600, 500));
        if (!screen->state().isAiming)
            return ::testing::AssertionFailure() << "the drag did not aim";
        return ::testing::AssertionSuccess();
    }

    // A whole shot: press, pull and release.
    ::testing::AssertionResult fire()
    {
        const int before = screen->state().shotsFired;
        if (::testing::AssertionResult aiming = startAiming(); !aiming)
            return aiming;
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(600, 500));
        if (screen->state().shotsFired != before + 1)
            return ::testing::AssertionFailure() << "the release did not fire";
        return ::testing::AssertionSuccess();
    }

    // Waits until the sheet named `name` is fully open or, with `open` false, gone.
    ::testing::AssertionResult sheetBecomes(const char* name, bool open)
    {
        QObject* found = sheet(name);
        if (!found)
            return ::testing::AssertionFailure() << name << " not found";
        const bool reached = runEventsUntil(
            [&] { return open ? found->property("opened").toBool() : !found->property("visible").toBool(); }, 3000);
        if (!reached)
            return ::testing::AssertionFailure() << name << (open ? " did not open" : " did not close");
        return ::testing::AssertionSuccess();
    }

    QObject* sheet(const char* name) const { return window->findChild<QObject*>(QString::fromLatin1(name)); }

    // Clicks `button` and waits until the sheet named `name` is fully open.
    ::testing::AssertionResult openSheet(const char* button, const char* name)
    {
        if (!click(button))
            return ::testing::AssertionFailure() << "no " << button;
        if (!runEventsUntil([&] { return sheet(name)->property("opened").toBool(); }, 3000))
            return ::testing::AssertionFailure() << name << " did not open";
        return ::testing::AssertionSuccess();
    }

    // The item named `name` inside the item named `parent`.
    QQuickItem* findIn(const char* parent, const char* name) const
    {
        QQuickItem* outer = find(parent);
        return outer ? findItem(outer, QString::fromLatin1(name)) : nullptr;
    }

    ::testing::AssertionResult clickIn(const char* parent, const char* name)
    {
        QQuickItem* item = findIn(parent, name);
        if (!item || !item->isVisible())
            return ::testing::AssertionFailure() << parent << "/" << name << " missing or hidden";
        QTest::mouseClick(window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return ::testing::AssertionSuccess();
    }

    // Starts an endless run with its button and waits until the menu is gone.
    ::testing::AssertionResult playEndless()
    {
        if (!click("endlessArcadeButton"))
            return ::testing::AssertionFailure() << "no endless button";
        if (!runEventsUntil([this] { return !isShown("startMenu"); }, 3000))
            return ::testing::AssertionFailure() << "the start menu stayed";
        return ::testing::AssertionSuccess();
    }

    // Quits the run through the pause menu and starts a new endless one.
    ::testing::AssertionResult playAgain()
    {
        QTest::keyClick(window, Qt::Key_P);
        if (!runEventsUntil([this] { return find("pauseMenu")->opacity() == 1; }, 3000))
            return ::testing::AssertionFailure() << "no pause menu";
        if (!click("pauseMainMenuButton"))
            return ::testing::AssertionFailure() << "no main menu button";
        if (!runEventsUntil([this] { return find("startMenu")->opacity() == 1; }, 3000))
            return ::testing::AssertionFailure() << "no start menu";
        return playEndless();
    }

    // Ends the run on the next frame with a balloon escaping at the last life.
    ::testing::AssertionResult loseTheRun()
    {
        GameState& s = screen->state();
        s.lives = 1;
        Balloon escaping;
        escaping.y = -100;
        escaping.radius = 25;
        s.balloons.push_back(escaping);
        if (!runEventsUntil([&] { return s.isGameOver; }, 5000))
            return ::testing::AssertionFailure() << "the run did not end";
        if (!runEventsUntil([this] { return find("gameOverMenu")->opacity() == 1; }, 3000))
            return ::testing::AssertionFailure() << "the game-over menu did not appear";
        return ::testing::AssertionSuccess();
    }

    // Searches the visual tree (which holds repeated items and sheets too),
    // then the object tree.
    QQuickItem* find(const char* name) const
    {
        if (!window)
            return nullptr;
        if (QQuickItem* item = findItem(window->contentItem(), QString::fromLatin1(name)))
            return item;
        return window->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    // Every item of the window's visual tree, the open sheets' and popups' included.
    QList<QQuickItem*> allItems() const
    {
        QList<QQuickItem*> items;
        QList<QQuickItem*> next{window->contentItem()->parentItem() ? window->contentItem()->parentItem()
                                                                     : window->contentItem()};
        while (!next.isEmpty()) {
            QQuickItem* item = next.takeLast();
            items.append(item);
            next.append(item->childItems());
        }
        return items;
    }

    static QQuickItem* findItem(QQuickItem* root, const QString& name)
    {
        if (root->objectName() == name)
            return root;
        for (QQuickItem* child : root->childItems()) {
            if (QQuickItem* found = findItem(child, name))
                return found;
        }
        return nullptr;
    }

    // Clicks the middle of a visible item; fails when it is missing or hidden.
    ::testing::AssertionResult click(const char* name)
    {
        QQuickItem* item = find(name);
        if (!item)
            return ::testing::AssertionFailure() << name << " not found";
        if (!item->isVisible())
            return ::testing::AssertionFailure() << name << " is not visible";
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult textOf(const char* name, const QString& expected) const
    {
        QQuickItem* item = find(name);
        if (!item)
            return ::testing::AssertionFailure() << name << " not found";
        // Texts carry "text"; statistic rows carry their value.
        const QVariant property = item->property("text");
        const QString text = property.isValid() ? property.toString() : item->property("value").toString();
        if (text == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << " reads \"" << text.toStdString() << "\"";
    }

    bool isShown(const char* name) const
    {
        QQuickItem* item = find(name);
        return item && item->isVisible() && item->opacity() > 0;
    }

    // Lets animations finish, then keeps a PNG when screenshots are asked for.
    void shot(const QString& name, int settleMs = 400)
    {
        QElapsedTimer settle;
        settle.start();
        runEventsUntil([&] { return settle.elapsed() >= settleMs; }, settleMs + 1000);
        const QByteArray target = qgetenv("ZEPHYRIX_SHOTS_DIR");
        if (target.isEmpty())
            return;
        QDir().mkpath(QString::fromLocal8Bit(target));
        window->grabWindow().save(QString::fromLocal8Bit(target) + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QTemporaryDir dir;
    std::unique_ptr<FilePreferenceStore> store;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
    GameScreen* screen = nullptr;
    GameServices* services = nullptr;
    // A game controller the screens read, when a test gives one.
    PadSource* padSource = nullptr;
};
