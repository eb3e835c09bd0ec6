pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zephyrix

// The stage picker: every stage with its goal, reward and best stars; an
// unlocked stage starts with PLAY.
BottomSheet {
    id: sheet
    title: "Stage adventure"
    objectName: "levelSelectSheet"
    required property GameStateView game

    function play(number) {
        close()
        game.startStageLevel(number)
    }

    SheetTitle {
        text: "STAGE ADVENTURE"
        badgeIcon: "star"
        badgeText: sheet.game.totalStarsEarned + " / " + 60
        badgeName: "starsBadge"
    }
    Text {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: "Clear stages to earn 3 stars, win big coin bonuses, and unlock new worlds!"
        color: Theme.textSecondary
        font.pixelSize: Theme.fontBody
    }
    ListView {
        id: list
        objectName: "stageList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: Theme.spacingMedium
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
        text: "Back"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: Theme.backButtonWidth
        frost: sheet.frost
        glowColor: Theme.stageAccent
        onTapped: sheet.close()
        ButtonLabel { label: "BACK TO MENU" }
    }
}
