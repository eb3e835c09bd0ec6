import QtQuick
import Zephyrix

// Marks a button whose action first plays a rewarded advertisement.
Rectangle {
    width: label.implicitWidth + 10
    height: label.implicitHeight + 4
    radius: Theme.radiusTag
    color: Theme.reward
    Text {
        id: label
        anchors.centerIn: parent
        text: "AD"
        color: Theme.textOnAccent
        font.bold: true
        font.pixelSize: Theme.fontCaption
    }
}
