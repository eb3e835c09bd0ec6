import QtQuick
import Zephyrix

// The one page after the splash: the scene, the first-run hint, the HUD, and
// one menu overlay chosen from the model's flags, cross-faded over 300 ms.
// Any sheet that opens drops a drag in progress and pauses active play.
Item {
    id: page
    objectName: "gamePage"

    readonly property var game: scene.game
    readonly property string overlayKey: game.overlayKey

    function openLevelSelect() { levelSheet.open() }
    function openArmory() { armorySheet.open() }
    function openSettings() { settingsSheet.open() }
    function openControls() { controlsSheet.open() }
    function showMessage(text) { messageBar.show(text) }

    Rectangle {
        anchors.fill: parent
        color: "#0F2027"
    }

    // Escape takes back a drag or pauses and resumes; P pauses and resumes.
    // An open sheet takes Escape for itself and closes.
    Shortcut {
        sequence: "Escape"
        onActivated: page.game.escapePressed()
    }
    Shortcut {
        sequence: "P"
        onActivated: page.game.pausePressed()
    }
    Shortcut {
        sequence: "F1"
        onActivated: page.openControls()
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

        PullHint {
            objectName: "pullHint"
            anchors.fill: parent
            aimHint: scene.aimHint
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
            onOpenLevelSelect: page.openLevelSelect()
            onOpenArmory: page.openArmory()
            onOpenSettings: page.openSettings()
            onOpenControls: page.openControls()
        }

        PauseMenu {
            objectName: "pauseMenu"
            overlayKey: "pause_menu"
            shownKey: page.overlayKey
            game: page.game
            backdrop: scene
            onOpenSettings: page.openSettings()
            onOpenControls: page.openControls()
        }

        GameOverMenu {
            objectName: "gameOverMenu"
            overlayKey: "game_over"
            shownKey: page.overlayKey
            game: page.game
            backdrop: scene
        }

        StageVictoryMenu {
            objectName: "stageVictoryMenu"
            overlayKey: "stage_victory"
            shownKey: page.overlayKey
            game: page.game
            backdrop: scene
        }
    }

    LevelSelectSheet {
        id: levelSheet
        game: page.game
        backdrop: scene
        onAboutToShow: scene.interrupt()
    }

    ArmorySheet {
        id: armorySheet
        game: page.game
        backdrop: scene
        onAboutToShow: scene.interrupt()
        onLent: function(name) { page.showMessage(name + " equipped for your next run! 🎉") }
    }

    SettingsSheet {
        id: settingsSheet
        backdrop: scene
        onAboutToShow: scene.interrupt()
    }

    ControlsSheet {
        id: controlsSheet
        backdrop: scene
        onAboutToShow: scene.interrupt()
    }

    MessageBar {
        id: messageBar
    }

    Connections {
        target: page.game
        function onMessageRequested(text) { page.showMessage(text) }
    }
}
