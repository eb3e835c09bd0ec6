#include "ui_fixture.h"

#include <QSignalSpy>

namespace {

enum class Change { runStarts, windowResized, pause };

// What changes under the menus, and whether their frost then takes a fresh
// copy of the scene.
struct FrostCase {
    const char* name;
    friend void PrintTo(const FrostCase& c, std::ostream* os) { *os << c.name; }
    Change change;
    bool menuCopies;
};

class FrostTest : public UiFixture {
protected:
    bool frostDrawn() const
    {
        QQuickItem* frost = find("menuFrost");
        return frost && frost->property("available").toBool();
    }

    // What takes the copies of the scene the frost named `name` blurs, and
    // its signal for each copy: shaders copy through a ShaderEffectSource,
    // Qt Quick's software renderer through a FrostPicture.
    struct Copier {
        QObject* object = nullptr;
        const char* made = nullptr;
    };
    Copier copierOf(const char* name) const
    {
        QQuickItem* frost = find(name);
        if (!frost)
            return {};
        if (frost->property("shaded").toBool())
            return {findItem(frost, QStringLiteral("frostCopy")), SIGNAL(scheduledUpdateCompleted())};
        return {frost->findChild<QObject*>(QStringLiteral("frostPicture")), SIGNAL(pictureChanged())};
    }

    // Has the window show `frames` more frames, still or not.
    ::testing::AssertionResult showFrames(int frames)
    {
        int shown = 0;
        const auto counted = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { ++shown; });
        const bool done = runEventsUntil([&] {
            window->update();
            return shown >= frames;
        }, 5000);
        QObject::disconnect(counted);
        if (!done)
            return ::testing::AssertionFailure() << "only " << shown << " of " << frames << " frames were shown";
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult make(Change change)
    {
        switch (change) {
        case Change::runStarts:
            return playEndless();
        case Change::windowResized:
            window->resize(1100, 760);
            return ::testing::AssertionSuccess();
        case Change::pause:
            if (!playEndless())
                return ::testing::AssertionFailure() << "no run";
            screen->state().togglePause();
            if (!runEventsUntil([this] { return isShown("pauseMenu"); }, 3000))
                return ::testing::AssertionFailure() << "the pause menu did not come up";
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure();
    }
};

class MenuFrostTest : public FrostTest, public ::testing::WithParamInterface<FrostCase> {};

// The menus' frost follows the scene while a menu is up (a new window size, a
// menu coming up over the paused scene) and keeps the picture it had while
// the start menu fades out over a run that has started: the scene's first
// moving frame must not be copied and blurred for a menu on its way out.
TEST_P(MenuFrostTest, CopiesTheSceneOnlyForAMenuThatIsUp)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(frostDrawn());
    const Copier copier = copierOf("menuFrost");
    ASSERT_NE(copier.object, nullptr);
    ASSERT_TRUE(showFrames(3));
    QSignalSpy copies(copier.object, copier.made);
    ASSERT_TRUE(make(GetParam().change));
    ASSERT_TRUE(showFrames(5));
    if (GetParam().menuCopies)
        EXPECT_GE(copies.count(), 1);
    else
        EXPECT_EQ(copies.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, MenuFrostTest,
                         ::testing::Values(FrostCase{"run_starts", Change::runStarts, false},
                                           FrostCase{"window_resized", Change::windowResized, true},
                                           FrostCase{"pause", Change::pause, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The HUD's frost follows the moving scene through play.
TEST_F(FrostTest, HudFrostFollowsPlay)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(frostDrawn());
    ASSERT_TRUE(playEndless());
    const Copier copier = copierOf("hudFrost");
    ASSERT_NE(copier.object, nullptr);
    QSignalSpy copies(copier.object, copier.made);
    ASSERT_TRUE(showFrames(10));
    EXPECT_GE(copies.count(), 5);
}

}  // namespace
