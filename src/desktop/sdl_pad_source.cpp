#include "sdl_pad_source.h"

#include <SDL.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGamepad, "zephyrix.gamepad")

namespace {

double axis(SDL_GameController* pad, SDL_GameControllerAxis which)
{
    return SDL_GameControllerGetAxis(pad, which) / 32767.0;
}

bool button(SDL_GameController* pad, SDL_GameControllerButton which)
{
    return SDL_GameControllerGetButton(pad, which) != 0;
}

}  // namespace

SdlPadSource::SdlPadSource()
{
    // The game keeps its own handling of Ctrl+C and of its window; SDL only
    // reads controllers, also while another window has the focus.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        qCWarning(lcGamepad) << "Game controllers unavailable:" << SDL_GetError();
        return;
    }
    // The state is polled once a frame; no event queue fills up meanwhile.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    _started = true;
}

SdlPadSource::~SdlPadSource()
{
    if (_pad)
        SDL_GameControllerClose(_pad);
    if (_started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPadSource::openFirst()
{
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i))
            continue;
        _pad = SDL_GameControllerOpen(i);
        if (_pad)
            return;
    }
}

// Updating the controllers also finds the ones plugged in or out since the
// last read.
PadReading SdlPadSource::read()
{
    PadReading r;
    if (!_started)
        return r;
    SDL_GameControllerUpdate();
    if (_pad && !SDL_GameControllerGetAttached(_pad)) {
        SDL_GameControllerClose(_pad);
        _pad = nullptr;
    }
    if (!_pad)
        openFirst();
    if (!_pad)
        return r;
    r.connected = true;
    r.leftX = axis(_pad, SDL_CONTROLLER_AXIS_LEFTX);
    r.leftY = axis(_pad, SDL_CONTROLLER_AXIS_LEFTY);
    r.rightTrigger = axis(_pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    r.a = button(_pad, SDL_CONTROLLER_BUTTON_A);
    r.b = button(_pad, SDL_CONTROLLER_BUTTON_B);
    r.start = button(_pad, SDL_CONTROLLER_BUTTON_START);
    r.up = button(_pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
    r.down = button(_pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    r.left = button(_pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    r.right = button(_pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    return r;
}
