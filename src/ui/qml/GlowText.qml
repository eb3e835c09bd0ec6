import QtQuick
import Qt5Compat.GraphicalEffects

// A heavy title with a soft coloured glow.
Item {
    id: title
    property string text
    property color color: "white"
    property color glowColor: "cyan"
    property real pixelSize: 40
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Glow {
        anchors.fill: label
        source: label
        radius: 14
        samples: 29
        spread: 0.2
        color: title.glowColor
    }
    Text {
        id: label
        text: title.text
        color: title.color
        font.pixelSize: title.pixelSize
        font.weight: Font.Black
        font.letterSpacing: 4
    }
}
