import QtQuick
import QtQuick.Layouts
import Zephyrix

// The heading of a sheet: an icon (if any) and a heavy title on the left; on
// the right, when the sheet counts something, an amber badge with the count
// after its icon or emoji.
Item {
    id: title
    property string icon
    property string text
    property string badgeText
    property string badgeIcon
    property string badgeEmoji
    // The name tests and tools find the count by.
    property alias badgeName: badgeLabel.objectName

    implicitHeight: Theme.sheetTitleHeight
    Layout.fillWidth: true

    Row {
        height: parent.height
        spacing: Theme.spacingRow
        MaterialIcon {
            visible: title.icon !== ""
            name: title.icon
            color: Theme.accent
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: title.text
            color: Theme.text
            font.pixelSize: Theme.fontSheetTitle
            font.weight: Font.Black
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Rectangle {
        visible: title.badgeText !== ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: badgeRow.implicitWidth + 20
        height: Theme.badgeHeight
        radius: height / 2
        color: Theme.rewardFill
        border.color: Theme.reward
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: Theme.spacingTight
            MaterialIcon {
                visible: title.badgeIcon !== ""
                name: title.badgeIcon
                size: Theme.iconSmall
                color: Theme.reward
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                visible: title.badgeEmoji !== ""
                text: title.badgeEmoji
                color: Theme.emoji
                font.pixelSize: Theme.fontLabel
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: badgeLabel
                text: title.badgeText
                color: Theme.reward
                font.pixelSize: Theme.fontLabel
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
