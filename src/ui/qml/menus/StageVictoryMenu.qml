pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// A cleared stage: its stars, the reward and the balance, and the way on.
OverlayLayer {
    id: menu

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    MenuPanel {
        objectName: "stageVictoryPanel"
        frost: menu.frost
        borderColor: "#FFC107"

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "🎉 STAGE CLEARED! 🎉"
            color: "white"
            font.pixelSize: 26
            font.weight: Font.Black
        }
        Text {
            objectName: "victoryStageTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Stage " + menu.game.currentStage + ": " + menu.game.stageTitle
            color: "#DDFFFFFF"
            font.pixelSize: 16
        }
        Row {
            objectName: "victoryStars"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            Repeater {
                model: 3
                MaterialIcon {
                    required property int index
                    objectName: "victoryStar" + index
                    readonly property bool filled: index < menu.game.starsEarned
                    name: filled ? "star" : "star_border"
                    color: filled ? "#FFC107" : "#55FFFFFF"
                    size: 52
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
            visible: !menu.game.coinsDoubled && menu.game.runCoins > 0
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: "#FFC107"
            onTapped: menu.game.doubleCoinsWithAd()
            Row {
                spacing: 8
                AdBadge { anchors.verticalCenter: parent.verticalCenter }
                ButtonLabel { label: "DOUBLE COINS (+2x 🪙)"; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        GlassButton {
            objectName: "nextStageButton"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: "#69F0AE"
            onTapped: menu.game.nextStage()
            ButtonLabel { label: "NEXT STAGE 🚀" }
        }
        GlassButton {
            objectName: "shareRecordButton"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: "#40C4FF"
            onTapped: Social.shareScore(menu.game.score)
            ButtonLabel { icon: "share"; label: "SHARE RECORD 🌟" }
        }
        GlassButton {
            objectName: "victoryMainMenuButton"
            width: parent.width
            frost: menu.frost
            active: menu.current
            dimmed: true
            glowColor: "#90A4AE"
            onTapped: menu.game.quitGame()
            ButtonLabel { label: "MAIN MENU" }
        }
    }
}
