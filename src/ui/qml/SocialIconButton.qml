import QtQuick

// A tinted circle with an icon in the accent colour and a caption under it.
Item {
    id: button
    property string icon
    property string label
    property color color: "white"
    property bool active: true
    signal tapped()

    implicitWidth: Math.max(56, caption.implicitWidth)
    implicitHeight: circle.height + 6 + caption.implicitHeight
    activeFocusOnTab: true

    Rectangle {
        id: circle
        width: 48; height: 48; radius: 24
        anchors.horizontalCenter: parent.horizontalCenter
        color: Qt.rgba(button.color.r, button.color.g, button.color.b, mouse.pressed ? 0.35 : 0.18)
        border.color: button.color
        border.width: button.activeFocus ? 3 : 1.5
        MaterialIcon {
            anchors.centerIn: parent
            name: button.icon
            size: 24
            color: button.color
        }
    }
    Text {
        id: caption
        anchors.top: circle.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        text: button.label
        color: "#DDFFFFFF"
        font.pixelSize: 11
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: if (button.active) button.tapped()
    }
    Keys.onReturnPressed: if (button.active) button.tapped()
    Keys.onSpacePressed: if (button.active) button.tapped()
}
