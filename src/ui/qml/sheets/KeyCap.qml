import QtQuick
import Zephyrix

// One key or mouse action as the player finds it on the desk: a key cap with
// its name, or a mouse with the action's name.
Rectangle {
    id: cap
    property string label
    property bool mouse: false

    implicitWidth: row.implicitWidth + 14
    implicitHeight: 26
    radius: Theme.radiusKey
    color: mouse ? Theme.pointerFill : Theme.keyFill
    border.color: mouse ? Theme.pointerBorder : Theme.keyBorder
    border.width: 1

    // The darker lower edge of a real key.
    Rectangle {
        visible: !cap.mouse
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
            visible: cap.mouse
            name: "mouse"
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
