#pragma once

#include <QFont>

// The one font set-up of the game, shared by the program, the scene tool,
// the tests and the benchmarks so that all of them draw the same texts.
// Registers the bundled fonts (once per process) and makes gameFont() the
// application font, which the screens and the scene painter start from.
// Needs a QGuiApplication.
void setUpGameFonts();

// Roboto, then the colour emoji fonts this machine has, then plain fonts
// that still show a readable emoji.
QFont gameFont();
