#pragma once

class QGuiApplication;

// Ties the running program to its installed desktop entry and gives every
// window the game's icon, so launchers and task bars show the balloon rather
// than a generic picture.
void applyDesktopIdentity(QGuiApplication& app);
