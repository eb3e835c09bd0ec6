import QtQuick

// A small frosted circle holding an icon button.
Item {
    id: button
    property Item backdrop
    readonly property real frostRadius: width / 2
    property string icon
    property color iconColor: "white"
    signal tapped()

    width: 44
    height: 44
    activeFocusOnTab: true

    Frosted {
        anchors.fill: parent
        backdrop: button.backdrop
        radius: width / 2
        blurRadius: 16
        tint: mouse.pressed ? "#40FFFFFF" : "#26FFFFFF"
        borderColor: button.activeFocus ? "#CCFFFFFF" : "#40FFFFFF"
        borderWidth: button.activeFocus ? 2 : 1
    }
    MaterialIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 24
        color: button.iconColor
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: button.tapped()
    }
    Keys.onReturnPressed: button.tapped()
    Keys.onSpacePressed: button.tapped()
}
