#pragma once

#include "pad_source.h"

struct _SDL_GameController;

// Game controllers through SDL2's game controller API and its database of
// common pads. Only SDL's controller part is started: no display, no sound,
// no signal handlers. The first controller attached is the one read; when it
// is unplugged the next one attached takes over.
class SdlPadSource : public PadSource {
public:
    SdlPadSource();
    ~SdlPadSource() override;
    SdlPadSource(const SdlPadSource&) = delete;
    SdlPadSource& operator=(const SdlPadSource&) = delete;

    // False when SDL could not start its controller part: every read is then
    // disconnected.
    bool started() const { return _started; }
    PadReading read() override;

private:
    void openFirst();

    bool _started = false;
    _SDL_GameController* _pad = nullptr;
};
