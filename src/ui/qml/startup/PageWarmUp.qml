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
    // The start menu's titles as it shows them, so their glows are made here.
    GlowText { text: "ZEPHYRIX"; pixelSize: 52; glowColor: "#00E5FF" }
    GlowText { text: "POP PARTY"; pixelSize: 24; glowColor: "#FF9100" }
    LegendItem {}
    SocialIconButton {}
    RoundIconButton {}
    MenuPanel {}
    Flickable {}
}
