import QtQuick
import QtQuick.Controls
import Zephyrix

// The large frosted menu button: an outer glow in glowColor, the scene behind
// it blurred, a translucent surface with a faint diagonal sheen, a lighter
// tint under the pointer and more so while pressed, and a faint splash in
// glowColor from the touch point. Enter, Return and Space press it too.
AbstractButton {
    id: button
    property color glowColor: Theme.accent
    property FrostSource frost
    // An outgoing menu keeps its look but its buttons stop acting.
    property bool active: true
    property bool dimmed: false
    default property alias content: contentHolder.data
    signal tapped()

    implicitWidth: 250
    implicitHeight: Theme.glassButtonHeight
    height: Theme.glassButtonHeight
    opacity: dimmed ? 0.7 : 1.0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Qt keeps hidden items in the accessible tree; a screen reader should
    // not find the buttons of a menu that is not shown, nor of one behind a
    // modal sheet (disabled then).
    Accessible.ignored: !visible || !enabled
    // Said whether or not the platform's bridge was up when the button was made.
    Accessible.name: text

    onClicked: if (button.active) button.tapped()
    // A screen reader's "activate" reaches a template button only through this.
    Accessible.onPressAction: if (button.active) button.tapped()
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
        color: Theme.tint(button.glowColor, button.hovered ? 0.55 : 0.35)
    }

    Item {
        id: body
        property real radius: Theme.radiusButton
        anchors.fill: parent

        Frosted {
            anchors.fill: parent
            frost: button.frost
            radius: body.radius
            tint: button.pressed ? Theme.glassPressed : button.hovered ? Theme.glassHover : Theme.glassRest
            borderColor: button.hovered ? Theme.hoverBorder : Theme.menuPanelBorder
        }

        // A faint diagonal sheen from the top-left corner.
        Sheen {
            anchors.fill: parent
            radius: body.radius
            fromColor: Theme.sheenFrom
            toColor: Theme.sheenTo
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
                color: Theme.tint(button.glowColor, 0.25)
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
