import QtQuick

// One setting: an icon and a name on the left, its control on the right.
Item {
    id: row
    property string icon
    property string label
    property string detail
    default property alias control: holder.data

    implicitHeight: Math.max(48, holder.childrenRect.height)

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        MaterialIcon {
            name: row.icon
            size: 22
            color: "#B3FFFFFF"
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: row.label
            color: "white"
            font.pixelSize: 15
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: row.detail !== ""
            text: row.detail
            color: "#FFC107"
            font.pixelSize: 14
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Item {
        id: holder
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
