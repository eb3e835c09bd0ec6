import QtQuick
import QtQuick.Controls
import Zephyrix

// A small rounded button in its accent colour: the label and the border in
// the accent, the fill a tint of it that deepens under the pointer and more
// so while pressed. An offer (a price) is filled more strongly. Disabled, it
// turns to dim white.
Button {
    id: button
    property color accent: Theme.play
    property bool offer: false
    property real pillWidth: 72
    property real pillHeight: 36
    property real pixelSize: Theme.fontBody
    readonly property list<real> fill: offer ? Theme.offerFill : Theme.pillFill

    hoverEnabled: true
    flat: true
    background: Rectangle {
        implicitWidth: button.pillWidth
        implicitHeight: button.pillHeight
        radius: button.pillHeight / 2
        color: !button.enabled ? Theme.disabledFill
             : Theme.tint(button.accent, button.fill[button.down ? 2 : button.hovered ? 1 : 0])
        border.color: button.enabled ? button.accent : Theme.softBorder
        border.width: button.hovered && button.enabled ? 2 : 1
        FocusRing { control: button; cornerRadius: button.pillHeight / 2 }
    }
    contentItem: Text {
        text: button.text
        color: button.enabled ? button.accent : Theme.locked
        font.bold: true
        font.pixelSize: button.pixelSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
