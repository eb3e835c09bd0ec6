import QtQuick
import Zephyrix

// One key, mouse or gamepad action as the player finds it on the desk: a key
// cap with its name, or a mouse or a gamepad with the action's name.
Rectangle {
    id: cap
    property string label
    property bool mouse: false
    property bool pad: false
    readonly property bool device: mouse || pad

    implicitWidth: row.implicitWidth + 14
    implicitHeight: 26
    radius: Theme.radiusKey
    color: device ? Theme.pointerFill : Theme.keyFill
    border.color: device ? Theme.pointerBorder : Theme.keyBorder
    border.width: 1

    // The darker lower edge of a real key.
    Rectangle {
        visible: !cap.device
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 1
        height: 3
        radius: 2
        color: Theme.keyEdge
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacingTight
        MaterialIcon {
            visible: cap.device
            name: cap.pad ? "sports_esports" : "mouse"
            size: 15
            color: Theme.pointer
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: cap.label
            color: Theme.text
            font.pixelSize: Theme.fontSmall
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
