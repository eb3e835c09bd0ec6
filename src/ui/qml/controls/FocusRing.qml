import QtQuick
import QtQuick.Templates as T
import Zephyrix

// The keyboard focus mark around a control: shown only while the control has
// focus from the keyboard (Tab), never after a click, also not after a click
// on a control the keyboard had already focused.
Rectangle {
    id: ring
    property T.AbstractButton control
    property real gap: 3
    property real cornerRadius: Theme.radiusButton

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    radius: cornerRadius + gap
    color: "transparent"
    border.color: Theme.focusRing
    border.width: 2
    visible: control !== null && control.visualFocus

    Connections {
        target: ring.control
        function onPressed() { ring.control.focusReason = Qt.MouseFocusReason }
    }
}
