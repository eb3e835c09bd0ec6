#pragma once

#include <QUrl>

class QGuiApplication;

// The application's identity and look: name, organisation (which places the
// progress file), dark Material style and the en_US locale; and the
// allocator told to give large blocks back when they are freed. The fonts come
// from the desktop side's setUpGameFonts().
void setUpZephyrixApplication(QGuiApplication& app);

// The root of the screens: the window with the splash page.
QUrl zephyrixMainQml();
