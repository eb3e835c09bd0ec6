import QtQuick
import Zephyrix

// The one page after the splash: the scene, the HUD, and one menu overlay
// chosen from the model's flags, cross-faded over 300 ms.
Item {
    id: page
    objectName: "gamePage"

    readonly property var game: scene.game
    readonly property string overlayKey: game.overlayKey

    signal levelSelectRequested()
    signal armoryRequested()

    Rectangle {
        anchors.fill: parent
        color: "#0F2027"
    }

    Item {
        id: playArea
        anchors.fill: parent
        clip: true

        GameScreen {
            id: scene
            objectName: "gameScreen"
            anchors.fill: parent
        }

        Hud {
            objectName: "hud"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            game: page.game
            backdrop: scene
            visible: page.game.hudVisible
        }

        StartMenu {
            objectName: "startMenu"
            overlayKey: "start_menu"
            shownKey: page.overlayKey
            game: page.game
            backdrop: scene
            onOpenLevelSelect: page.levelSelectRequested()
            onOpenArmory: page.armoryRequested()
        }

        PauseMenu {
            objectName: "pauseMenu"
            overlayKey: "pause_menu"
            shownKey: page.overlayKey
            game: page.game
            backdrop: scene
        }
    }
}
