pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// Read-outs along the top during a run: score and run coins on the left, the
// freeze count-down or the stage goal in the middle, the launcher with level
// or stage, the hearts, and the mute and pause buttons on the right. The
// hearts shake and the lost one flashes when a life goes.
Item {
    id: hud
    required property GameStateView game
    property Item backdrop
    readonly property bool freezing: game.freezeTimer > 0
    readonly property bool showGoal: !freezing && game.isStageMode

    implicitHeight: Math.max(left.implicitHeight, right.implicitHeight) + 2 * Theme.spacing
    height: implicitHeight

    // One blur of the scene's top strip, seen through every card and button:
    // the HUD lies over the top edge of the backdrop.
    FrostSource {
        id: hudFrost
        objectName: "hudFrost"
        backdrop: hud.backdrop
        region: Qt.rect(0, 0, hud.width, hud.height)
        blurRadius: 20
    }

    Column {
        id: left
        x: Theme.spacing
        y: Theme.spacing
        spacing: Theme.spacingSmall
        HudCard {
            id: scoreCard
            frost: hudFrost
            Accessible.role: Accessible.StaticText
            Accessible.name: "Score " + hud.game.score
            MaterialIcon { name: "star"; size: Theme.iconSmall; color: Theme.spark; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "hudScore"
                text: "SCORE: " + hud.game.score
                color: Theme.text
                font.pixelSize: Theme.fontLarge
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        HudCard {
            id: coinCard
            frost: hudFrost
            Accessible.role: Accessible.StaticText
            Accessible.name: "Coins this run " + hud.game.runCoins
            Text { text: "🪙"; font.pixelSize: Theme.fontStrong; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "hudRunCoins"
                text: "+" + hud.game.runCoins
                color: Theme.reward
                font.pixelSize: Theme.fontStrong
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Item {
        id: middle
        anchors.left: left.right
        anchors.right: right.left
        y: Theme.spacing
        height: 40

        HudCard {

            id: freezeCard
            objectName: "hudFreeze"
            frost: hudFrost
            Accessible.role: Accessible.StaticText
            Accessible.name: "Balloons frozen " + hud.game.freezeText
            anchors.horizontalCenter: parent.horizontalCenter
            visible: hud.freezing
            glowColor: Theme.freeze
            MaterialIcon { name: "ac_unit"; size: Theme.iconSmall; color: Theme.freeze; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: hud.game.freezeText
                color: Theme.freeze
                font.pixelSize: Theme.fontStrong
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        HudCard {
            id: goalCard
            objectName: "hudGoal"
            frost: hudFrost
            Accessible.role: Accessible.StaticText
            Accessible.name: "Goal " + hud.game.stageProgress + " of " + hud.game.stageTarget
            anchors.horizontalCenter: parent.horizontalCenter
            visible: hud.showGoal
            glowColor: Theme.reward
            Text { text: "🎯"; font.pixelSize: Theme.fontStrong; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: "GOAL: " + hud.game.stageProgress + "/" + hud.game.stageTarget
                color: Theme.text
                font.pixelSize: Theme.fontStrong
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Row {
        id: right
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing
        y: Theme.spacing
        spacing: Theme.spacingMedium

        Column {
            spacing: Theme.spacingSmall
            HudCard {
                id: levelCard
                frost: hudFrost
                Accessible.role: Accessible.StaticText
                Accessible.name: (hud.game.isStageMode ? "Stage " + hud.game.currentStage : "Level " + hud.game.level)
                                 + ", " + hud.game.activeShooterName
                anchors.right: parent.right
                Text { text: hud.game.activeShooterEmoji; font.pixelSize: Theme.fontStrong; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "hudLevel"
                    text: hud.game.isStageMode ? "STAGE " + hud.game.currentStage : "LEVEL " + hud.game.level
                    color: Theme.text
                    font.pixelSize: Theme.fontLabel
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Row {
                id: hearts
                objectName: "hudHearts"
                Accessible.role: Accessible.StaticText
                Accessible.name: "Lives " + hud.game.lives
                Accessible.ignored: !visible || !enabled
                anchors.right: parent.right
                spacing: Theme.spacingHair
                // 1 the moment a life goes, back to 0 within half a second.
                property real flash: 0
                readonly property bool reacting: lifeLostReaction.running
                // With less motion asked for, the lost heart only flashes.
                property real shakeX: 0
                transform: Translate { x: GameServices.reduceMotion ? 0 : hearts.shakeX }

                Repeater {
                    model: 5
                    MaterialIcon {
                        required property int index
                        objectName: "heart" + index
                        readonly property bool filled: index < hud.game.lives
                        readonly property bool justLost: index === hud.game.lives && hearts.flash > 0
                        name: filled || justLost ? "favorite" : "favorite_border"
                        color: justLost ? Qt.rgba(1, 1, 1, 0.4 + 0.6 * hearts.flash)
                                        : filled ? Theme.lives : Theme.locked
                        size: Theme.iconMedium
                        scale: justLost && !GameServices.reduceMotion ? 1 + 0.5 * hearts.flash : 1
                    }
                }

                ParallelAnimation {
                    id: lifeLostReaction
                    NumberAnimation { target: hearts; property: "flash"; from: 1; to: 0; duration: 500; easing.type: Easing.InQuad }
                    SequentialAnimation {
                        NumberAnimation { target: hearts; property: "shakeX"; to: -7; duration: 50 }
                        NumberAnimation { target: hearts; property: "shakeX"; to: 7; duration: 80 }
                        NumberAnimation { target: hearts; property: "shakeX"; to: -5; duration: 70 }
                        NumberAnimation { target: hearts; property: "shakeX"; to: 4; duration: 60 }
                        NumberAnimation { target: hearts; property: "shakeX"; to: 0; duration: 50 }
                    }
                }
                Connections {
                    target: hud.game
                    function onLifeLost() { lifeLostReaction.restart() }
                }
            }
        }
        RoundIconButton {
            id: muteButton
            objectName: "muteButton"
            frost: hudFrost
            iconName: Sound.isMuted ? "volume_off" : "volume_up"
            iconColor: Sound.isMuted ? Theme.muted : Theme.text
            tooltip: Sound.isMuted ? "Turn sound on" : "Turn sound off"
            onTapped: Sound.toggleMute()
        }
        RoundIconButton {
            id: pauseButton
            objectName: "pauseButton"
            frost: hudFrost
            iconName: "pause"
            tooltip: "Pause (Esc or P)"
            onTapped: hud.game.togglePause()
        }
    }
}
