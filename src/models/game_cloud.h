#pragma once

// A background cloud; (x, y) is the top-left of its box.
struct GameCloud {
    double x = 0;
    double y = 0;
    double speed = 0;  // drift to the right, pixels per second
    double width = 0;
    double height = 0;
};
