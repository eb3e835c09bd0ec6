pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// Made once out of sight during the splash, so the hand-over to the game page
// is quick. One of each visual piece the page's first frame builds, with no
// model behind it: the page then finds their types loaded and their fonts
// shaped. And the start menu's texts in the fonts and sizes it shows them,
// handed to the scene graph one a frame without being drawn: their glyphs
// are then in the window's glyph caches (the emoji are rasterised per size),
// and the hand-over frame does not stop to make them.
Item {
    id: warmUp

    Item {
        visible: false

        GlassButton {}
        Frosted {}
        FrostSource {}
        GlowText { text: "ZEPHYRIX"; pixelSize: 52 }
        GlowText { text: "POP PARTY"; pixelSize: 24 }
        LegendItem {}
        SocialIconButton {}
        RoundIconButton {}
        MenuPanel {}
        Flickable {}
    }

    readonly property string letters: "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 +-:/()•!.,'"
    readonly property var texts: [
        { text: warmUp.letters, size: 13, bold: false },
        { text: warmUp.letters, size: 15, bold: true },
        { text: "🎡 🎪", size: 13, bold: false },
        { text: "🎪", size: 15, bold: true },
        { text: "🪙", size: 12, bold: false },
        { text: "🪙", size: 16, bold: false },
        { text: "🏆", size: 14, bold: true }
    ]
    readonly property var icons: ["map", "all_inclusive", "auto_awesome", "settings", "keyboard", "star_rate", "share",
                                  "sports_esports", "chat_bubble_outline"]
    // How many of the texts (then the icons) the scene graph has been given.
    property int given: 0

    // Synchronised with the scene graph, so its glyphs are made, but never drawn.
    Item {
        opacity: 0
        Repeater {
            model: warmUp.texts
            Text {
                required property var modelData
                required property int index
                visible: index < warmUp.given
                text: modelData.text
                font.pixelSize: modelData.size
                font.bold: modelData.bold
            }
        }
        Repeater {
            model: warmUp.icons
            MaterialIcon {
                required property string modelData
                required property int index
                visible: warmUp.texts.length + index < warmUp.given
                name: modelData
                size: 24
            }
        }
    }

    Connections {
        target: warmUp.Window.window
        enabled: warmUp.given < warmUp.texts.length + warmUp.icons.length
        function onFrameSwapped() { warmUp.given += 1 }
    }
}
