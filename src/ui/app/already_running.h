#pragma once

// A start that found the game already running says so and ends: a line on
// stderr and, when the running window could not be brought forward and this
// system can show a window, a small window the player closes. Returns the
// start's exit status, which is not zero: this copy did not run.
int reportAlreadyRunning(bool broughtForward);
