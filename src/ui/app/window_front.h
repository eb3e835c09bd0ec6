#pragma once

class QQmlApplicationEngine;

// Brings every window of `engine` to the front and out of a minimised state,
// as when the player starts the game again while it runs.
void bringToFront(QQmlApplicationEngine& engine);
