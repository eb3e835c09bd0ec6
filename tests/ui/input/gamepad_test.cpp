/*
 * Feeds a virtual SDL controller into the running game and checks aiming, firing, pausing, menu
 * navigation and unplugging. The fixture owns the SDL source and lends it to the game; a test
 * calls launch() and then plugIn(), which returns once the game reports the pad as connected.
 * Stick, button and trigger helpers write raw values into the virtual device, and the game picks
 * them up in its own polling or at once through settle(). Results are read from the game state and
 * from the focus of the menu buttons.
 */
#include "../ui_fixture.h"
#include "sdl_pad_source.h"

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <string>

// A virtual controller plugged into SDL, read by the game through the same
// source the program uses, and driven through a run and the menus.
class GamepadTest : public UiFixture {
protected:
    // The source must exist and padSource must be set before a test calls launch().
    void SetUp() override
    {
        UiFixture::SetUp();
        sdl = std::make_unique<SdlPadSource>();
        ASSERT_TRUE(sdl->started()) << "SDL's game controller part did not start: " << SDL_GetError();
        padSource = sdl.get();
    }

    // Order matters: the pad is detached while SDL is still running, the base fixture is torn down
    // while the source that padSource points to is still alive, and only then is the source
    // destroyed.
    void TearDown() override
    {
        unplug();
        UiFixture::TearDown();
        padSource = nullptr;
        sdl.reset();
    }

    // Attaches a pad laid out as SDL's controller enumerations, with the
    // mapping SDL's database would give such a pad (triggers rest at 0).
    ::testing::AssertionResult plugIn()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the axis and button counts taken from the controller enumerations, the enumeration
        // values double as raw joystick indices, which lean(), tap() and pullTrigger() rely on.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Zephyrix test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex < 0)
            return ::testing::AssertionFailure() << "no virtual pad: " << SDL_GetError();
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
        // A mapping starts with the device's GUID, then binds each control to a raw button (b) or
        // axis (a). The plus sign uses only the positive half of a trigger axis, so raw 0 is
        // released and 32767 is fully pulled.
        const std::string mapping = std::string(guid) +
            ",Zephyrix test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
            "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
            "leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:+a4,righttrigger:+a5,";
        // Only a negative result is an error: 1 means the mapping was added, 0 that an existing
        // one was updated.
        if (SDL_GameControllerAddMapping(mapping.c_str()) < 0)
            return ::testing::AssertionFailure() << "mapping refused: " << SDL_GetError();
        // The test's own handle, which the calls that set virtual axes and buttons need; unplug()
        // closes it.
        joystick = SDL_JoystickOpen(deviceIndex);
        if (!joystick)
            return ::testing::AssertionFailure() << "the virtual pad did not open: " << SDL_GetError();
        Gamepad* pad = services->gamepad();
        if (!runEventsUntil([pad] { return pad->connected(); }, 3000))
            return ::testing::AssertionFailure() << "the game never saw the pad";
        return ::testing::AssertionSuccess();
    }

    // Can be called with no pad or twice in a row: the handle and index are reset after use, so
    // the call in TearDown() does nothing when a test has already unplugged.
    void unplug()
    {
        if (joystick)
            SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (deviceIndex >= 0)
            SDL_JoystickDetachVirtual(deviceIndex);
        deviceIndex = -1;
    }

    // Takes -1 to 1 on each axis, with negative y pointing up; anything beyond would not fit the
    // 16-bit range. For example, -0.6 becomes -19660. It does not poll, so callers wait with
    // aimSettles() or go on to a tap.
    void lean(double x, double y)
    {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(std::lround(x * 32767)));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, Sint16(std::lround(y * 32767)));
    }

    // Presses and releases a button, letting the game read each state.
    void tap(SDL_GameControllerButton button)
    {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        settle();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        settle();
    }

    // The trigger stays where it is put; unlike tap(), nothing here lets it go again.
    void pullTrigger(double amount)
    {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Sint16(std::lround(amount * 32767)));
        settle();
    }

    // The game reads the pad now, without waiting for its next frame.
    void settle() { services->gamepad()->poll(); }

    ::testing::AssertionResult aimSettles(double angle, double power)
    {
        // The stick is only read when the game polls, so the aim is waited for. Rounding to steps
        // of 1/32767 shifts the values slightly, hence a tolerance of 1e-3 rather than an exact
        // match.
        GameState& s = screen->state();
        // Directions compare modulo a turn: pi and -pi both point left.
        if (runEventsUntil([&] { return s.isAiming && std::abs(std::remainder(s.aimAngle - angle, 2 * std::numbers::pi)) < 1e-3 &&
                                        std::abs(s.aimPower - power) < 1e-3; }, 3000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "aim " << s.isAiming << " at " << s.aimAngle << " with "
                                             << s.aimPower << ", expected " << angle << " with " << power;
    }

    // Owns the source; the fixture's padSource only borrows it.
    std::unique_ptr<SdlPadSource> sdl;
    // -1 while no pad is attached.
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};

// A stick position from -1 to 1 on each axis, y growing downwards, with the aim expected from it:
// an angle in radians and a power from 0 to 1.
struct StickCase {
    const char* name;
    double x;
    double y;
    double angle;
    double power;
};

class GamepadStickCases : public GamepadTest, public ::testing::WithParamInterface<StickCase> {};

// The launcher points where the stick leans; the lean past the dead zone is the pull.
TEST_P(GamepadStickCases, TheLeftStickAims)
{
    const StickCase& c = GetParam();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(plugIn());
    ASSERT_TRUE(playEndless());
    lean(c.x, c.y);
    EXPECT_TRUE(aimSettles(c.angle, c.power));
    EXPECT_EQ(screen->state().shotsFired, 0);
}

// The dead zone is 0.2, so power is (lean - 0.2) / 0.8: a lean of 0.6 gives 0.5 and a full lean
// gives 1. The last case points below the horizon, at three quarters of pi, and is held at the
// left horizon while its power still comes from the whole lean, about 0.81.
INSTANTIATE_TEST_SUITE_P(
    Stick, GamepadStickCases,
    ::testing::Values(StickCase{"FullyUpRight", std::sqrt(0.5), -std::sqrt(0.5), -std::numbers::pi / 4, 1.0},
                      StickCase{"HalfUp", 0, -0.6, -std::numbers::pi / 2, 0.5},
                      StickCase{"DownLeftFoldsOntoTheLeftHorizon", -0.6, 0.6, -std::numbers::pi,
                                (std::hypot(0.6, 0.6) - 0.2) / 0.8}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

struct FireCase {
    const char* name;
    bool trigger;
};

class GamepadFireCases : public GamepadTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(GamepadFireCases, FiresAtTheStickAim)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(plugIn());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    // Past the dead zone this is (0.84 - 0.2) / 0.8 = 0.8, the power used for the expected speed
    // below.
    lean(0, -0.84);
    ASSERT_TRUE(aimSettles(-std::numbers::pi / 2, 0.8));
    if (GetParam().trigger)
        pullTrigger(1.0);
    else
        tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(runEventsUntil([&] { return s.shotsFired == 1; }, 3000));
    ASSERT_FALSE(s.arrows.empty());
    const Arrow& a = s.arrows.front();
    const double speed = s.activeShooter->basePower + 0.8 * s.activeShooter->powerRange;
    // The tolerance is relative to the speed because the power itself is only exact to the stick's
    // rounding.
    EXPECT_NEAR(std::hypot(a.vx, a.vy), speed, 1e-3 * speed);
    EXPECT_NEAR(a.vx, 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GamepadFireCases,
                         ::testing::Values(FireCase{"A", false}, FireCase{"RightTrigger", true}),
                         [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

TEST_F(GamepadTest, BTakesTheAimBackAndStartPausesAndResumes)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(plugIn());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    lean(0, -0.6);
    ASSERT_TRUE(aimSettles(-std::numbers::pi / 2, 0.5));
    // The stick is centred before B, since a stick still leaning could start a new aim on the next
    // read and hide what B did.
    lean(0, 0);
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(s.isAiming);
    EXPECT_EQ(s.shotsFired, 0);
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(s.isPaused);
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(s.isPaused);
}

// The whole way through with the pad alone: from the start menu into a run,
// to the pause menu and back to the start menu by its buttons.
TEST_F(GamepadTest, TheDPadMovesThroughTheMenusAndAPresses)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(plugIn());
    GameState& s = screen->state();
    QQuickItem* endless = find("endlessArcadeButton");
    // Taps until the button has focus instead of counting steps, so the test does not depend on
    // the menu's order; the limit ends the loop if focus never arrives.
    for (int i = 0; i < 20 && !endless->hasActiveFocus(); ++i)
        tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(endless->hasActiveFocus()) << "the D-pad never reached the endless button";
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(runEventsUntil([&] { return s.isPlaying; }, 3000)) << "A did not press the focused button";
    // The start menu must be gone before Start is pressed, so that the press goes to the run.
    ASSERT_TRUE(runEventsUntil([this] { return !isShown("startMenu"); }, 3000));
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(s.isPaused);
    ASSERT_TRUE(runEventsUntil([this] { return isShown("pauseMenu"); }, 3000));
    QQuickItem* mainMenu = find("pauseMainMenuButton");
    for (int i = 0; i < 10 && !mainMenu->hasActiveFocus(); ++i)
        tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_TRUE(mainMenu->hasActiveFocus()) << "the D-pad never reached the main-menu button";
    QQuickItem* resume = find("resumeButton");
    for (int i = 0; i < 10 && !resume->hasActiveFocus(); ++i)
        tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_TRUE(resume->hasActiveFocus()) << "the D-pad never went back to the resume button";
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(s.isPaused) << "B goes back from the pause menu into the run";
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(runEventsUntil([this] { return isShown("pauseMenu"); }, 3000));
    for (int i = 0; i < 10 && !mainMenu->hasActiveFocus(); ++i)
        tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(runEventsUntil([&] { return !s.isPlaying; }, 3000)) << "A on the main-menu button ends the run";
}

TEST_F(GamepadTest, UnpluggedMidAimTheAimIsDropped)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(plugIn());
    ASSERT_TRUE(playEndless());
    GameState& s = screen->state();
    lean(0.5, -0.5);
    ASSERT_TRUE(aimSettles(-std::numbers::pi / 4, (std::hypot(0.5, 0.5) - 0.2) / 0.8));
    // The stick is still leaning here, so the aim can only end because the pad is gone.
    unplug();
    Gamepad* pad = services->gamepad();
    ASSERT_TRUE(runEventsUntil([pad] { return !pad->connected(); }, 3000));
    EXPECT_FALSE(s.isAiming);
    EXPECT_EQ(s.shotsFired, 0);
    EXPECT_FALSE(s.isPaused) << "the run goes on";
}

TEST_F(GamepadTest, APadPluggedInLaterIsRead)
{
    ASSERT_TRUE(launch());
    EXPECT_FALSE(services->gamepad()->connected());
    ASSERT_TRUE(plugIn());
    unplug();
    // The game must notice the loss first; otherwise the wait inside plugIn() would be met at once
    // by the old connection.
    ASSERT_TRUE(runEventsUntil([this] { return !services->gamepad()->connected(); }, 3000));
    ASSERT_TRUE(plugIn()) << "a pad plugged in again is read again";
}
