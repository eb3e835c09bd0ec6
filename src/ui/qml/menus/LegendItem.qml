import QtQuick
import Zephyrix

// A coloured dot with a soft glow and a small caption.
Row {
    id: item
    property color color: "white"
    property string label
    spacing: 6

    Item {
        width: 12; height: 12
        anchors.verticalCenter: parent.verticalCenter
        BoxGlow {
            anchors.fill: dot
            glowRadius: 4
            cornerRadius: 6 + glowRadius
            color: Qt.rgba(item.color.r, item.color.g, item.color.b, 0.6)
        }
        Rectangle {
            id: dot
            anchors.fill: parent
            radius: 6
            color: item.color
        }
    }
    Text {
        text: item.label
        color: "#B3FFFFFF"
        font.pixelSize: 12
        anchors.verticalCenter: parent.verticalCenter
    }
}
