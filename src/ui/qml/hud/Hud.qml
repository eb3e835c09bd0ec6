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

    implicitHeight: Math.max(left.implicitHeight, right.implicitHeight) + 24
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
        x: 12
        y: 12
        spacing: 6
        HudCard {
            id: scoreCard
            frost: hudFrost
            MaterialIcon { name: "star"; size: 18; color: "#FFD54F"; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "hudScore"
                text: "SCORE: " + hud.game.score
                color: "white"
                font.pixelSize: 16
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        HudCard {
            id: coinCard
            frost: hudFrost
            Text { text: "🪙"; font.pixelSize: 15; anchors.verticalCenter: parent.verticalCenter }
            Text {
                objectName: "hudRunCoins"
                text: "+" + hud.game.runCoins
                color: "#FFC107"
                font.pixelSize: 15
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Item {
        id: middle
        anchors.left: left.right
        anchors.right: right.left
        y: 12
        height: 40

        HudCard {

            id: freezeCard
            objectName: "hudFreeze"
            frost: hudFrost
            anchors.horizontalCenter: parent.horizontalCenter
            visible: hud.freezing
            glowColor: "#40C4FF"
            MaterialIcon { name: "ac_unit"; size: 18; color: "#40C4FF"; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: hud.game.freezeText
                color: "#40C4FF"
                font.pixelSize: 15
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        HudCard {
            id: goalCard
            objectName: "hudGoal"
            frost: hudFrost
            anchors.horizontalCenter: parent.horizontalCenter
            visible: hud.showGoal
            glowColor: "#FFC107"
            Text { text: "🎯"; font.pixelSize: 15; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: "GOAL: " + hud.game.stageProgress + "/" + hud.game.stageTarget
                color: "white"
                font.pixelSize: 15
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Row {
        id: right
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 8

        Column {
            spacing: 6
            HudCard {
                id: levelCard
                frost: hudFrost
                anchors.right: parent.right
                Text { text: hud.game.activeShooterEmoji; font.pixelSize: 15; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "hudLevel"
                    text: hud.game.isStageMode ? "STAGE " + hud.game.currentStage : "LEVEL " + hud.game.level
                    color: "white"
                    font.pixelSize: 14
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Row {
                id: hearts
                objectName: "hudHearts"
                anchors.right: parent.right
                spacing: 2
                // 1 the moment a life goes, back to 0 within half a second.
                property real flash: 0
                readonly property bool reacting: lifeLostReaction.running
                transform: Translate { id: shake }

                Repeater {
                    model: 5
                    MaterialIcon {
                        required property int index
                        objectName: "heart" + index
                        readonly property bool filled: index < hud.game.lives
                        readonly property bool justLost: index === hud.game.lives && hearts.flash > 0
                        name: filled || justLost ? "favorite" : "favorite_border"
                        color: justLost ? Qt.rgba(1, 1, 1, 0.4 + 0.6 * hearts.flash)
                                        : filled ? "#FF5252" : "#66FFFFFF"
                        size: 20
                        scale: justLost ? 1 + 0.5 * hearts.flash : 1
                    }
                }

                ParallelAnimation {
                    id: lifeLostReaction
                    NumberAnimation { target: hearts; property: "flash"; from: 1; to: 0; duration: 500; easing.type: Easing.InQuad }
                    SequentialAnimation {
                        NumberAnimation { target: shake; property: "x"; to: -7; duration: 50 }
                        NumberAnimation { target: shake; property: "x"; to: 7; duration: 80 }
                        NumberAnimation { target: shake; property: "x"; to: -5; duration: 70 }
                        NumberAnimation { target: shake; property: "x"; to: 4; duration: 60 }
                        NumberAnimation { target: shake; property: "x"; to: 0; duration: 50 }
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
            iconColor: Sound.isMuted ? "#80FFFFFF" : "white"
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
