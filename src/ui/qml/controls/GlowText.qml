import QtQuick
import Zephyrix

// A heavy title with a soft coloured glow, made once and kept as a picture.
Item {
    id: title
    property string text
    property color color: Theme.text
    property color glowColor: Theme.stageAccent
    property real pixelSize: Theme.fontTitle
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    TextGlow {
        readonly property real reach: 14
        x: label.x - reach
        y: label.y - reach
        width: label.width + 2 * reach
        height: label.height + 2 * reach
        text: title.text
        font: label.font
        color: title.glowColor
        radius: reach
        spread: 0.2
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
