import QtQuick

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
        color: "#B3FFFFFF"
        font.pixelSize: 14
    }
    Text {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: parent.value
        color: "white"
        font.pixelSize: 15
        font.bold: true
    }
}
