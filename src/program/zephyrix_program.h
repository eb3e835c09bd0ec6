#pragma once

#include <functional>

class QQmlApplicationEngine;

// The whole program: the platform binding, fonts, the ad service, the
// progress file, the desktop host and the screens, then the event loop until
// the window closes. A start that finds the game already running on the same
// progress file ends at once with a non-zero status. `loaded` sees the engine right after the screens are
// loaded (the splash exists, nothing is shown yet); the program itself passes
// nothing, the start-up benchmark watches the window through it.
int runZephyrix(int& argc, char** argv, const std::function<void(QQmlApplicationEngine&)>& loaded = {});
