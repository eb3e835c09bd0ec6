import QtQuick
import Zephyrix

// One of each visual piece the game page's first frame builds, with no model
// behind it, made once out of sight during the splash: the page then finds
// their types loaded and their fonts shaped, and builds quickly when the
// splash hands over. Never shown.
Item {
    visible: false

    GlassButton {}
    Frosted {}
    FrostSource {}
    // The start menu's titles themselves, so their glows are made here.
    StartMenuTitle {}
    LegendItem {}
    SocialIconButton {}
    RoundIconButton {}
    MenuPanel {}
    Flickable {}
}
