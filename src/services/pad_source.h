#pragma once

// What a game controller reports at one moment, in the layout SDL's game
// controller database gives every common pad.
struct PadReading {
    bool connected = false;
    // The left stick, each axis -1 to 1; y grows downwards.
    double leftX = 0;
    double leftY = 0;
    // The right trigger, 0 (released) to 1.
    double rightTrigger = 0;
    bool a = false;
    bool b = false;
    bool start = false;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// Where the game reads a controller from. Read on the user-interface thread,
// once a frame; a source with no controller attached reads as disconnected.
class PadSource {
public:
    virtual ~PadSource() = default;
    virtual PadReading read() = 0;
};
