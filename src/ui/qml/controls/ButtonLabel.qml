import QtQuick
import Zephyrix

// An icon followed by a bold label, the usual content of a menu button.
Row {
    property string icon
    property string label
    property color color: Theme.text
    property real pixelSize: Theme.fontLarge
    spacing: pixelSize * 0.6
    MaterialIcon {
        visible: parent.icon !== ""
        name: parent.icon
        size: parent.pixelSize * 1.4
        color: parent.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        text: parent.label
        color: parent.color
        font.pixelSize: parent.pixelSize
        font.bold: true
        font.letterSpacing: 1
        anchors.verticalCenter: parent.verticalCenter
    }
}
