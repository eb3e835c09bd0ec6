import QtQuick
import QtQuick.Controls
import Zephyrix

// A tinted circle with an icon in the accent colour and a caption under it;
// the circle brightens under the pointer and more so while pressed.
AbstractButton {
    id: button
    property string iconName
    property string label
    property color color: Theme.text
    property bool active: true
    signal tapped()

    implicitWidth: Math.max(56, caption.implicitWidth)
    implicitHeight: circle.height + Theme.spacingSmall + caption.implicitHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    text: label
    Accessible.ignored: !visible || !enabled
    Accessible.name: label

    onClicked: if (button.active) button.tapped()
    Accessible.onPressAction: if (button.active) button.tapped()
    Keys.onReturnPressed: if (button.active) button.tapped()
    Keys.onEnterPressed: if (button.active) button.tapped()

    Rectangle {
        id: circle
        width: 48; height: 48; radius: width / 2
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.tint(button.color, button.pressed ? 0.4 : button.hovered ? 0.28 : 0.18)
        border.color: button.color
        border.width: button.hovered ? 2.5 : 1.5
        MaterialIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: Theme.icon
            color: button.color
        }
        FocusRing {
            control: button
            cornerRadius: circle.radius
        }
    }
    Text {
        id: caption
        anchors.top: circle.bottom
        anchors.topMargin: Theme.spacingSmall
        anchors.horizontalCenter: parent.horizontalCenter
        text: button.label
        color: button.hovered ? Theme.text : Theme.textBright
        font.pixelSize: Theme.fontCaption
    }
}
