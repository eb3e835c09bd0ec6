import QtQuick
import Zephyrix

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
        spacing: Theme.spacingRow
        MaterialIcon {
            name: row.icon
            size: Theme.iconSetting
            color: Theme.textSecondary
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: row.label
            color: Theme.text
            font.pixelSize: Theme.fontStrong
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: row.detail !== ""
            text: row.detail
            color: Theme.reward
            font.pixelSize: Theme.fontLabel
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
