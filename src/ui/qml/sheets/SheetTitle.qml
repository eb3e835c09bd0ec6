import QtQuick

// The heading of a sheet: an icon and a heavy title.
Row {
    property string icon
    property string text
    height: 36
    spacing: 10
    MaterialIcon {
        name: parent.icon
        size: 24
        color: "#4FD8EB"
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        text: parent.text
        color: "white"
        font.pixelSize: 20
        font.weight: Font.Black
        anchors.verticalCenter: parent.verticalCenter
    }
}
