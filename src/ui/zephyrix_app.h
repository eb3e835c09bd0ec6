#pragma once

#include <QUrl>

class QGuiApplication;

// The application's identity and look: name, organisation (which places the
// progress file), dark Material style, Roboto and the en_US locale.
void setUpZephyrixApplication(QGuiApplication& app);

// The root of the screens: the window with the splash page.
QUrl zephyrixMainQml();
