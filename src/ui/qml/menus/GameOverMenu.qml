import QtQuick
import Zephyrix

// A lost run: its statistics and the ways on. Revive and double coins are
// rewarded actions offered once each per run.
OverlayLayer {
    id: menu
    title: "Game over"
    firstControl: tryAgainButton

    Rectangle {
        anchors.fill: parent
        color: Theme.menuScrim
    }

    MenuPanel {
        objectName: "gameOverPanel"
        frost: menu.frost
        borderColor: menu.game.isNewRecord ? Theme.reward : Theme.lives

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "GAME OVER"
            color: Theme.text
            font.pixelSize: Theme.fontMenuTitle
            font.weight: Font.Black
            font.letterSpacing: 3
        }
        Rectangle {
            objectName: "newRecordPill"
            visible: menu.game.isNewRecord
            anchors.horizontalCenter: parent.horizontalCenter
            width: recordText.implicitWidth + 28
            height: Theme.badgeHeight
            radius: height / 2
            color: Theme.rewardFillStrong
            border.color: Theme.reward
            Text {
                id: recordText
                anchors.centerIn: parent
                text: "✨ NEW RECORD! ✨"
                color: Theme.reward
                font.pixelSize: Theme.fontLabel
                font.bold: true
            }
        }
        StatBox {
            StatRow { objectName: "statFinalScore"; label: "Final Score"; value: "" + menu.game.score }
            StatRow { objectName: "statBalloonsPopped"; label: "Balloons Popped"; value: "" + menu.game.balloonsPopped }
            StatRow { objectName: "statCoinsCollected"; label: "Coins Collected"; value: "+" + menu.game.runCoins + " 🪙" }
            StatRow { objectName: "statAccuracy"; label: "Aim Accuracy"; value: menu.game.accuracyText }
        }
        GlassButton {
            objectName: "doubleCoinsButton"
            text: "Double coins"
            Accessible.description: "Watch an ad to double the coins of this run"
            visible: !menu.game.coinsDoubled && menu.game.runCoins > 0
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: Theme.reward
            onTapped: menu.game.doubleCoinsWithAd()
            Row {
                spacing: Theme.spacingMedium
                AdBadge { anchors.verticalCenter: parent.verticalCenter }
                ButtonLabel { label: "DOUBLE COINS (+2x 🪙)"; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        GlassButton {
            objectName: "reviveButton"
            text: "Revive"
            Accessible.description: "Watch an ad to go on with 2 more lives"
            visible: !menu.game.hasRevived
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: Theme.revive
            onTapped: menu.game.reviveWithAd()
            Row {
                spacing: Theme.spacingMedium
                AdBadge { anchors.verticalCenter: parent.verticalCenter }
                ButtonLabel { icon: "ondemand_video"; label: "REVIVE (+2 ❤️)"; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        GlassButton {
            objectName: "tryAgainButton"
            id: tryAgainButton
            text: "Try again"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: Theme.play
            onTapped: menu.game.isStageMode ? menu.game.startStageLevel(menu.game.currentStage) : menu.game.startEndlessGame()
            ButtonLabel { label: "TRY AGAIN" }
        }
        GlassButton {
            objectName: "challengeFriendsButton"
            text: "Challenge friends"
            Accessible.description: "Share your score"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: Theme.share
            onTapped: Social.shareScore(menu.game.score)
            ButtonLabel { icon: "share"; label: "CHALLENGE FRIENDS 📤" }
        }
        GlassButton {
            objectName: "gameOverMainMenuButton"
            text: "Main menu"
            width: parent.width
            frost: menu.frost
            active: menu.current
            dimmed: true
            glowColor: Theme.neutral
            onTapped: menu.game.quitGame()
            ButtonLabel { label: "MAIN MENU" }
        }
    }
}
