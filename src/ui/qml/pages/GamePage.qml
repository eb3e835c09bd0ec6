pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// The one page after the splash: the scene, the first-run hint, the HUD, and
// one menu overlay chosen from the model's flags, cross-faded over 300 ms.
// Any sheet that opens drops a drag in progress and pauses active play.
Item {
    id: page
    objectName: "gamePage"

    readonly property GameStateView game: scene.game
    readonly property int overlay: game.overlay

    function openLevelSelect() { levelSheet.ready().open() }
    function openArmory() { armorySheet.ready().open() }
    function openSettings() { settingsSheet.ready().open() }
    function openControls() { controlsSheet.ready().open() }

    // The page's first frame shows the scene and the start menu only; the
    // HUD, the other menus and the sheets are built in the background once
    // the page has faded in, so the hand-over from the splash is quick and
    // its fade smooth. `built` tells when all of them are there.
    property int framesShown: 0
    readonly property bool settled: framesShown >= 2 && opacity === 1
    readonly property bool built: hudPart.built && pausePart.built && gameOverPart.built && victoryPart.built
                                  && levelSheet.built && armorySheet.built && settingsSheet.built && controlsSheet.built
    Connections {
        target: page.Window.window
        enabled: !page.settled
        function onFrameSwapped() { page.framesShown += 1 }
    }
    function showMessage(text) {
        messageBar.show(text)
        announcer.say(text)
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

    // A sheet is modal: the page behind it takes no input, and its controls
    // leave the accessible tree until the sheet is gone.
    readonly property bool sheetShown: page.shows(levelSheet) || page.shows(armorySheet)
                                       || page.shows(settingsSheet) || page.shows(controlsSheet)
    function shows(part: DeferredPart): bool {
        return part.item !== null && (part.item as BottomSheet).visible
    }

    Item {
        id: playArea
        anchors.fill: parent
        clip: true
        enabled: !page.sheetShown

        GameScreen {
            id: scene
            objectName: "gameScreen"
            anchors.fill: parent
        }

        // The blurred scene behind every menu, and behind the sheets as dark
        // as their barrier makes it.
        FrostSource {
            id: menuFrost
            objectName: "menuFrost"
            backdrop: scene
            blurRadius: 32
            // During play no menu is up; one fading out keeps the blur it had.
            live: page.overlay !== GameStateView.None
        }
        FrostSource {
            id: sheetFrost
            backdrop: scene
            blurRadius: 32
            shade: 0.55
        }

        PullHint {
            objectName: "pullHint"
            anchors.fill: parent
            aimHint: scene.aimHint
        }

        DeferredPart {
            id: hudPart
            anchors.fill: parent
            start: page.settled
            needed: page.game.hudVisible
            component: Hud {
                objectName: "hud"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                game: page.game
                backdrop: scene
                visible: page.game.hudVisible
            }
        }

        StartMenu {
            objectName: "startMenu"
            overlay: GameStateView.StartMenu
            shownOverlay: page.overlay
            game: page.game
            frost: menuFrost
            onOpenLevelSelect: page.openLevelSelect()
            onOpenArmory: page.openArmory()
            onOpenSettings: page.openSettings()
            onOpenControls: page.openControls()
        }

        DeferredPart {
            id: pausePart
            anchors.fill: parent
            start: page.settled
            needed: page.overlay === GameStateView.PauseMenu
            component: PauseMenu {
                objectName: "pauseMenu"
                overlay: GameStateView.PauseMenu
                shownOverlay: page.overlay
                game: page.game
                frost: menuFrost
                onOpenSettings: page.openSettings()
                onOpenControls: page.openControls()
            }
        }

        DeferredPart {
            id: gameOverPart
            anchors.fill: parent
            start: page.settled
            needed: page.overlay === GameStateView.GameOver
            component: GameOverMenu {
                objectName: "gameOverMenu"
                overlay: GameStateView.GameOver
                shownOverlay: page.overlay
                game: page.game
                frost: menuFrost
            }
        }

        DeferredPart {
            id: victoryPart
            anchors.fill: parent
            start: page.settled
            needed: page.overlay === GameStateView.StageVictory
            component: StageVictoryMenu {
                objectName: "stageVictoryMenu"
                overlay: GameStateView.StageVictory
                shownOverlay: page.overlay
                game: page.game
                frost: menuFrost
            }
        }
    }

    // The sheets open from the menus' buttons, above the whole page.
    DeferredPart {
        id: levelSheet
        start: page.settled
        component: LevelSelectSheet {
            parent: page
            game: page.game
            frost: sheetFrost
            onAboutToShow: scene.interrupt()
        }
    }

    DeferredPart {
        id: armorySheet
        start: page.settled
        component: ArmorySheet {
            parent: page
            game: page.game
            frost: sheetFrost
            onAboutToShow: scene.interrupt()
            onLent: function(name) { page.showMessage(name + " equipped for your next run! 🎉") }
        }
    }

    DeferredPart {
        id: settingsSheet
        start: page.settled
        component: SettingsSheet {
            parent: page
            frost: sheetFrost
            onAboutToShow: scene.interrupt()
        }
    }

    DeferredPart {
        id: controlsSheet
        start: page.settled
        component: ControlsSheet {
            parent: page
            frost: sheetFrost
            onAboutToShow: scene.interrupt()
        }
    }

    MessageBar {
        id: messageBar
    }

    // What a screen reader says of its own accord: the platform reports each
    // new text of this status as a change of its name. A text said twice in
    // a row gets a trailing space, so it is a change too.
    Item {
        id: announcer
        objectName: "announcer"
        property string text
        width: 1
        height: 1
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        function say(message) { text = message === text ? message + " " : message }
    }

    Connections {
        target: page.game
        // A life is lost only to a balloon that escapes; the scene shows
        // "Escaped! -1 ❤️", read out in words. The last life lost is told by
        // the game over that follows.
        function onLifeLost() {
            if (page.game.lives > 0)
                announcer.say("Escaped! Life lost, " + page.game.lives + " left")
        }
        function onLevelChanged() {
            if (page.game.isPlaying && !page.game.isStageMode && page.game.level > 1)
                announcer.say("Level " + page.game.level)
        }
        // Read from the view: the page's own copy may not have followed yet.
        function onOverlayChanged() {
            const shown = page.game.overlay
            if (shown === GameStateView.GameOver)
                announcer.say("Game over. Score " + page.game.score)
            else if (shown === GameStateView.StageVictory)
                announcer.say("Stage cleared with " + page.game.starsEarned + " of 3 stars")
            else if (shown === GameStateView.PauseMenu)
                announcer.say("Paused")
        }
    }

    Connections {
        target: page.game
        function onMessageRequested(text) { page.showMessage(text) }
    }
}
