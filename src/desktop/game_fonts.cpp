/*
 * Registers the bundled fonts first, so that gameFont can find them when it picks fallbacks.
 */
#include "game_fonts.h"

#include "bundled_fonts.h"

#include <QGuiApplication>

void setUpGameFonts()
{
    [[maybe_unused]] static const QStringList registered = registerBundledFonts();
    QGuiApplication::setFont(gameFont());
}

QFont gameFont()
{
    return withEmojiFallback(QFont(QStringLiteral("Roboto")));
}
