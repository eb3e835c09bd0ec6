import QtQuick
import QtQuick.Controls
import Zephyrix

// A small frosted circle holding an icon button, lighter under the pointer,
// with a tooltip that names what it does. A click leaves the keyboard focus
// where it was, so Space never repeats it during play.
AbstractButton {
    id: button
    property FrostSource frost
    property string iconName
    property color iconColor: Theme.text
    property string tooltip
    signal tapped()

    implicitWidth: 44
    implicitHeight: 44
    width: 44
    height: 44
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    text: tooltip
    Accessible.ignored: !visible || !enabled
    Accessible.name: tooltip

    onClicked: button.tapped()
    Accessible.onPressAction: button.tapped()
    Keys.onReturnPressed: button.tapped()
    Keys.onEnterPressed: button.tapped()

    ToolTip.visible: button.hovered && button.tooltip !== ""
    ToolTip.text: button.tooltip
    ToolTip.delay: 500

    Frosted {
        anchors.fill: parent
        frost: button.frost
        radius: width / 2
        tint: button.pressed ? Theme.roundPressed : button.hovered ? Theme.roundHover : Theme.roundRest
        borderColor: button.hovered ? Theme.hoverBorder : Theme.panelBorder
    }
    MaterialIcon {
        anchors.centerIn: parent
        name: button.iconName
        size: Theme.icon
        color: button.iconColor
    }
    FocusRing {
        control: button
        cornerRadius: button.width / 2
    }
}
