pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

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
    height: Math.max(76, info.implicitHeight + 20)
    radius: 14
    color: unlocked ? "#2200E5FF" : "#14000000"
    border.color: unlocked ? "#6600E5FF" : "#22FFFFFF"

    Rectangle {
        id: badge
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44; radius: 22
        color: row.unlocked ? "#3300E5FF" : "#22FFFFFF"
        border.color: row.unlocked ? "#00E5FF" : "#33FFFFFF"
        border.width: 2
        Text {
            visible: row.unlocked
            anchors.centerIn: parent
            text: row.number
            color: "white"
            font.pixelSize: 18
            font.bold: true
        }
        MaterialIcon {
            objectName: "lockIcon"
            visible: !row.unlocked
            anchors.centerIn: parent
            name: "lock"
            size: 20
            color: "#66FFFFFF"
        }
    }

    Column {
        id: info
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: playButton.visible ? playButton.left : parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Item {
            width: parent.width
            height: titleText.implicitHeight
            Text {
                id: titleText
                anchors.left: parent.left
                anchors.right: starRow.visible ? starRow.left : parent.right
                elide: Text.ElideRight
                text: row.title
                color: row.unlocked ? "white" : "#66FFFFFF"
                font.pixelSize: 15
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
                        color: filled ? "#FFC107" : "#55FFFFFF"
                        size: 18
                    }
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: row.description
            color: row.unlocked ? "#CCFFFFFF" : "#4DFFFFFF"
            font.pixelSize: 12
        }
        Text {
            text: "Reward: +" + row.coinReward + " 🪙"
            color: row.unlocked ? "#FFC107" : "#4DFFFFFF"
            font.pixelSize: 12
            font.bold: true
        }
    }

    Button {
        id: playButton
        hoverEnabled: true
        objectName: "playButton"
        visible: row.unlocked
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        flat: true
        text: "PLAY"
        font.bold: true
        palette.buttonText: "#69F0AE"
        background: Rectangle {
            implicitWidth: 72
            implicitHeight: 36
            radius: 18
            color: playButton.down ? "#5569F0AE" : playButton.hovered ? "#3869F0AE" : "#2269F0AE"
            border.color: "#69F0AE"
            border.width: playButton.hovered ? 2 : 1
            FocusRing { control: playButton; cornerRadius: 18 }
        }
        contentItem: Text {
            text: playButton.text
            color: "#69F0AE"
            font.bold: true
            font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: row.play(row.number)
    }
}
