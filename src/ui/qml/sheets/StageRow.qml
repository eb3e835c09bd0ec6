pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// One stage of the picker: bright with cyan accents when unlocked, dark and
// dimmed with a lock when not.
Rectangle {
    id: row
    required property int number
    required property string title
    required property string description
    required property int coinReward
    required property bool unlocked
    required property int stars
    signal play(int number)

    objectName: "stageRow" + number
    Accessible.role: Accessible.ListItem
    Accessible.name: "Stage " + row.number + ", " + row.title + (row.unlocked ? ", " + row.stars + " of 3 stars" : ", locked")
    Accessible.description: row.description + ". Reward " + row.coinReward + " coins"
    height: Math.max(76, info.implicitHeight + 20)
    radius: Theme.radiusRow
    color: unlocked ? Theme.stageFill : Theme.lockedRowFill
    border.color: unlocked ? Theme.stageBorder : Theme.faintBorder

    Rectangle {
        id: badge
        x: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44; radius: width / 2
        color: row.unlocked ? Theme.stageBadgeFill : Theme.chipFill
        border.color: row.unlocked ? Theme.stageAccent : Theme.softBorder
        border.width: 2
        Text {
            visible: row.unlocked
            anchors.centerIn: parent
            text: row.number
            color: Theme.text
            font.pixelSize: Theme.fontHint
            font.bold: true
        }
        MaterialIcon {
            objectName: "lockIcon"
            visible: !row.unlocked
            anchors.centerIn: parent
            name: "lock"
            size: Theme.iconMedium
            color: Theme.locked
        }
    }

    Column {
        id: info
        anchors.left: badge.right
        anchors.leftMargin: Theme.spacing
        anchors.right: playButton.visible ? playButton.left : parent.right
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacingLine
        Item {
            width: parent.width
            height: titleText.implicitHeight
            Text {
                id: titleText
                anchors.left: parent.left
                anchors.right: starRow.visible ? starRow.left : parent.right
                elide: Text.ElideRight
                text: row.title
                color: row.unlocked ? Theme.text : Theme.locked
                font.pixelSize: Theme.fontStrong
                font.bold: true
            }
            Row {
                id: starRow
                objectName: "stageStars"
                visible: row.unlocked
                anchors.right: parent.right
                Repeater {
                    model: 3
                    MaterialIcon {
                        required property int index
                        readonly property bool filled: index < row.stars
                        objectName: filled ? "filledStar" : "emptyStar"
                        name: filled ? "star" : "star_border"
                        color: filled ? Theme.reward : Theme.unearned
                        size: Theme.iconSmall
                    }
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: row.description
            color: row.unlocked ? Theme.textBody : Theme.lockedFaint
            font.pixelSize: Theme.fontSmall
        }
        Text {
            text: "Reward: +" + row.coinReward + " 🪙"
            color: row.unlocked ? Theme.reward : Theme.lockedFaint
            font.pixelSize: Theme.fontSmall
            font.bold: true
        }
    }

    PillButton {
        id: playButton
        objectName: "playButton"
        visible: row.unlocked
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingRow
        anchors.verticalCenter: parent.verticalCenter
        text: "PLAY"
        Accessible.name: "Play stage " + row.number
        accent: Theme.play
        pixelSize: Theme.fontLabel
        onClicked: row.play(row.number)
        Keys.onReturnPressed: row.play(row.number)
        Keys.onEnterPressed: row.play(row.number)
    }
}
