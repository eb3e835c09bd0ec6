import QtQuick
import QtQuick.Controls
import Zephyrix

// The large frosted menu button: an outer glow in glowColor, the scene behind
// it blurred, a translucent surface with a faint diagonal sheen, a lighter
// tint under the pointer and more so while pressed, and a faint splash in
// glowColor from the touch point. Enter, Return and Space press it too.
AbstractButton {
    id: button
    property color glowColor: "#4FD8EB"
    property FrostSource frost
    // An outgoing menu keeps its look but its buttons stop acting.
    property bool active: true
    property bool dimmed: false
    default property alias content: contentHolder.data
    signal tapped()

    implicitWidth: 250
    implicitHeight: 50
    height: 50
    opacity: dimmed ? 0.7 : 1.0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    onClicked: if (button.active) button.tapped()
    onPressed: {
        splashCircle.cx = button.pressX
        splashCircle.cy = button.pressY
        splashAnimation.restart()
    }
    Keys.onReturnPressed: if (button.active) button.tapped()
    Keys.onEnterPressed: if (button.active) button.tapped()

    BoxGlow {
        anchors.fill: body
        glowRadius: button.hovered ? 16 : 12
        spread: 0.15
        cornerRadius: body.radius + glowRadius
        color: Qt.rgba(button.glowColor.r, button.glowColor.g, button.glowColor.b, button.hovered ? 0.55 : 0.35)
    }

    Item {
        id: body
        property real radius: 16
        anchors.fill: parent

        Frosted {
            anchors.fill: parent
            frost: button.frost
            radius: body.radius
            tint: button.pressed ? "#40FFFFFF" : button.hovered ? "#33FFFFFF" : "#22FFFFFF"
            borderColor: button.hovered ? "#99FFFFFF" : "#55FFFFFF"
        }

        // A faint diagonal sheen from the top-left corner.
        Sheen {
            anchors.fill: parent
            radius: body.radius
            fromColor: "#20FFFFFF"
            toColor: "#02FFFFFF"
        }

        Item {
            id: splashClip
            anchors.fill: parent
            clip: true
            Rectangle {
                id: splashCircle
                property real cx: 0
                property real cy: 0
                width: 0; height: width; radius: width / 2
                x: cx - width / 2; y: cy - width / 2
                color: Qt.rgba(button.glowColor.r, button.glowColor.g, button.glowColor.b, 0.25)
                opacity: 0
            }
            ParallelAnimation {
                id: splashAnimation
                NumberAnimation { target: splashCircle; property: "width"; from: 0; to: button.width * 2.2; duration: 400; easing.type: Easing.OutCubic }
                NumberAnimation { target: splashCircle; property: "opacity"; from: 1; to: 0; duration: 450 }
            }
        }

        Item {
            id: contentHolder
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
        }

        FocusRing {
            control: button
            cornerRadius: body.radius
        }
    }
}
