import QtQuick

// Marks a button whose action first plays a rewarded advertisement.
Rectangle {
    width: label.implicitWidth + 10
    height: label.implicitHeight + 4
    radius: 4
    color: "#FFC107"
    Text {
        id: label
        anchors.centerIn: parent
        text: "AD"
        color: "black"
        font.bold: true
        font.pixelSize: 11
    }
}
