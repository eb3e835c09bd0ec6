pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// The start menu's texts in the fonts, sizes and colours it shows them,
// handed to the scene graph a few glyphs a frame while the splash shows, at
// opacity 0 so they are never drawn: their glyphs are then in the window's
// glyph caches (emoji are rasterised per size), and the frame that shows the
// game page does not stop to make them.
Item {
    id: warmUp

    // A few glyphs a frame: at ratio 2 making a glyph's distance field takes
    // long enough that a whole alphabet in one frame would show in the splash.
    readonly property var pieces: ["ABCDEFG", "HIJKLM", "NOPQRST", "UVWXYZ", "abcdefg", "hijklm", "nopqrst", "uvwxyz",
                                   "0123456789", "+-:/()•!.,'"]
    // Emoji glyphs are cached per size, weight and colour, so the start menu's
    // own texts follow, each in the style the menu shows it in; the letters
    // in them are cached by then.
    readonly property var texts: pieces.map(p => ({ text: p, size: Theme.fontBody, bold: false, color: Theme.text }))
        .concat(pieces.map(p => ({ text: p, size: Theme.fontStrong, bold: true, color: Theme.text })))
        .concat([
            { text: StartMenuTexts.tagline, size: Theme.fontBody, bold: false, color: Theme.textBody },
            { text: StartMenuTexts.howToTitle, size: Theme.fontStrong, bold: true, color: Theme.text },
            { text: StartMenuTexts.legendNormal, size: Theme.fontSmall, bold: false, color: Theme.textSecondary },
            { text: StartMenuTexts.coin + GameServices.launcherEmoji, size: Theme.fontLarge, bold: false, color: Theme.emoji },
            { text: StartMenuTexts.bestRecord, size: Theme.fontLabel, bold: true, color: Theme.reward }
        ])
    readonly property list<string> icons: StartMenuTexts.icons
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
                color: modelData.color
            }
        }
        Repeater {
            model: warmUp.icons
            MaterialIcon {
                required property string modelData
                required property int index
                visible: warmUp.texts.length + index < warmUp.given
                name: modelData
                size: Theme.icon
            }
        }
    }

    // One more each time the user-interface thread prepares a frame, just
    // before the scene graph synchronises: the splash's own frames come from
    // the render thread alone and would hand over several at once.
    Connections {
        target: warmUp.Window.window
        enabled: warmUp.given < warmUp.texts.length + warmUp.icons.length
        function onAfterAnimating() {
            warmUp.given += 1
            warmUp.Window.window.update()
        }
    }
}
