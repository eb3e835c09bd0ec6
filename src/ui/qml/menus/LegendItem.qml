import QtQuick
import Zephyrix

// A coloured dot with a soft glow and a small caption.
Row {
    id: item
    property color color: Theme.text
    property string label
    spacing: Theme.spacingSmall

    Item {
        width: 12; height: 12
        anchors.verticalCenter: parent.verticalCenter
        BoxGlow {
            anchors.fill: dot
            glowRadius: 4
            cornerRadius: dot.radius + glowRadius
            color: Theme.tint(item.color, 0.6)
        }
        Rectangle {
            id: dot
            anchors.fill: parent
            radius: width / 2
            color: item.color
        }
    }
    Text {
        text: item.label
        color: Theme.textSecondary
        font.pixelSize: Theme.fontSmall
        anchors.verticalCenter: parent.verticalCenter
    }
}
