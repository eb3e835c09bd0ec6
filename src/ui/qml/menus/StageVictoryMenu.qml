pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// A cleared stage: its stars, the reward and the balance, and the way on.
OverlayLayer {
    id: menu
    title: "Stage cleared"
    firstControl: nextStageButton

    Rectangle {
        anchors.fill: parent
        color: Theme.pauseScrim
    }

    MenuPanel {
        objectName: "stageVictoryPanel"
        frost: menu.frost
        borderColor: Theme.reward

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "🎉 STAGE CLEARED! 🎉"
            color: Theme.text
            font.pixelSize: Theme.fontBanner
            font.weight: Font.Black
        }
        Text {
            objectName: "victoryStageTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Stage " + menu.game.currentStage + ": " + menu.game.stageTitle
            color: Theme.textBright
            font.pixelSize: Theme.fontLarge
        }
        Row {
            objectName: "victoryStars"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacingSmall
            Repeater {
                model: 3
                MaterialIcon {
                    required property int index
                    objectName: "victoryStar" + index
                    readonly property bool filled: index < menu.game.starsEarned
                    name: filled ? "star" : "star_border"
                    color: filled ? Theme.reward : Theme.unearned
                    size: Theme.iconLarge
                }
            }
        }
        StatBox {
            StatRow { objectName: "statStageReward"; label: "Stage Reward"; value: "+" + menu.game.stageReward + " 🪙" }
            StatRow { objectName: "statVictoryCoins"; label: "Coins Collected"; value: "+" + menu.game.runCoins + " 🪙" }
            StatRow { objectName: "statTotalBalance"; label: "Total Balance"; value: menu.game.totalCoins + " 🪙" }
        }
        GlassButton {
            objectName: "victoryDoubleCoinsButton"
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
            objectName: "nextStageButton"
            id: nextStageButton
            text: "Next stage"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: Theme.play
            onTapped: menu.game.nextStage()
            ButtonLabel { label: "NEXT STAGE 🚀" }
        }
        GlassButton {
            objectName: "shareRecordButton"
            text: "Share record"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: Theme.share
            onTapped: Social.shareScore(menu.game.score)
            ButtonLabel { icon: "share"; label: "SHARE RECORD 🌟" }
        }
        GlassButton {
            objectName: "victoryMainMenuButton"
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
