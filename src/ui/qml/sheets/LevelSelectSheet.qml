pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zephyrix

// The stage picker: every stage with its goal, reward and best stars; an
// unlocked stage starts with PLAY.
BottomSheet {
    id: sheet
    objectName: "levelSelectSheet"
    required property GameStateView game

    function play(number) {
        close()
        game.startStageLevel(number)
    }

    Item {
        width: parent.width
        height: 36
        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "STAGE ADVENTURE"
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Black
        }
        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: badgeRow.implicitWidth + 20
            height: 30
            radius: 15
            color: "#26FFC107"
            border.color: "#FFC107"
            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: 4
                MaterialIcon { name: "star"; size: 18; color: "#FFC107"; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "starsBadge"
                    text: sheet.game.totalStarsEarned + " / " + 60
                    color: "#FFC107"
                    font.pixelSize: 14
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Clear stages to earn 3 stars, win big coin bonuses, and unlock new worlds!"
        color: "#B3FFFFFF"
        font.pixelSize: 13
    }
    ListView {
        id: list
        objectName: "stageList"
        width: parent.width
        height: parent.height - 36 - 40 - 50 - 3 * 12 - 8
        clip: true
        spacing: 8
        // Only an open sheet follows the model; a closed one costs nothing per frame.
        model: sheet.visible ? sheet.game.stages : null
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: StageRow {
            width: list.width - 6
            onPlay: function(number) { sheet.play(number) }
        }
    }
    GlassButton {
        objectName: "levelSheetBackButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 180
        frost: sheet.frost
        glowColor: "#00E5FF"
        onTapped: sheet.close()
        ButtonLabel { label: "BACK TO MENU" }
    }
}
