#pragma once

#include <optional>

// The game's command line: --help and --version print their text and end
// with status 0, without a display (nothing graphical is made for them).
// Anything else is none, and the game starts; options the toolkit reads
// (-platform, -style...) are left to it.
std::optional<int> answerCommandLine(int argc, char** argv);
