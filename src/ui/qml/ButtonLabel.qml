import QtQuick

// An icon followed by a bold label, the usual content of a menu button.
Row {
    property string icon
    property string label
    property color color: "white"
    spacing: 10
    MaterialIcon {
        visible: parent.icon !== ""
        name: parent.icon
        size: 22
        color: parent.color
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        text: parent.label
        color: parent.color
        font.pixelSize: 16
        font.bold: true
        font.letterSpacing: 1
        anchors.verticalCenter: parent.verticalCenter
    }
}
