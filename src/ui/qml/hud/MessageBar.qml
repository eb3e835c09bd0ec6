import QtQuick
import Zephyrix

// A transient message at the bottom of the page, shown for 2 s; a long note
// (one that names a file, or says why) stays long enough to be read.
Item {
    id: bar
    property string text
    readonly property bool shown: hideTimer.running

    function show(message) {
        bar.text = message
        hideTimer.interval = 2000 + Math.max(0, message.length - 60) * 50
        hideTimer.restart()
    }

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: 64
    z: 1000

    Rectangle {
        objectName: "messageBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(parent.width - 32, label.implicitWidth + 40)
        height: label.implicitHeight + 24
        radius: Theme.radiusMessage
        color: Theme.messageFill
        border.color: Theme.softBorder
        opacity: bar.shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Text {
            id: label
            objectName: "messageBarText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, bar.width - 72)
            text: bar.text
            color: Theme.text
            font.pixelSize: Theme.fontLabel
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Timer {
        id: hideTimer
        interval: 2000
    }
}
