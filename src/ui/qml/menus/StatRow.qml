import QtQuick
import Zephyrix

// One statistic: the label dim on the left, the value bright on the right.
Item {
    property string label
    property string value
    width: parent ? parent.width : 200
    height: 34
    Text {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: parent.label
        color: Theme.textSecondary
        font.pixelSize: Theme.fontLabel
    }
    Text {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: parent.value
        color: Theme.text
        font.pixelSize: Theme.fontStrong
        font.bold: true
    }
}
