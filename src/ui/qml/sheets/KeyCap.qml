import QtQuick

// One key or mouse action as the player finds it on the desk: a key cap with
// its name, or a mouse with the action's name.
Rectangle {
    id: cap
    property string label
    property bool mouse: false

    implicitWidth: row.implicitWidth + 14
    implicitHeight: 26
    radius: 6
    color: mouse ? "#1F40C4FF" : "#2EFFFFFF"
    border.color: mouse ? "#8040C4FF" : "#66FFFFFF"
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
        color: "#33000000"
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        MaterialIcon {
            visible: cap.mouse
            name: "mouse"
            size: 15
            color: "#40C4FF"
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: cap.label
            color: "white"
            font.pixelSize: 12
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
