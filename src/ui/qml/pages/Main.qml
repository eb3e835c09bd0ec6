pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zephyrix

ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    // Shown once its remembered size and place are applied.
    visible: false
    Component.onCompleted: MainWindow.restoreAndShow(window)
    title: "Zephyrix"
    color: Theme.page

    // Dark scheme from the cyan seed: tonal-spot primary and accent.
    Material.theme: Material.Dark
    Material.primary: Theme.accent
    Material.accent: Theme.accent
    Material.background: Theme.page

    StackView {
        id: stack
        objectName: "rootStack"
        anchors.fill: parent
        initialItem: splashPage

        // The game page fades in over the splash, which is then removed. The
        // fade runs from the moment of the hand-over: the page's first frame
        // shows it as far into the fade as building it took, rather than
        // spending a frame on a page nobody can see yet.
        replaceEnter: Transition {
            NumberAnimation {
                property: "opacity"
                from: window.fadeHead
                to: 1
                duration: 600 * (1 - window.fadeHead)
            }
        }
        replaceExit: Transition {
            PauseAnimation { duration: 600 * (1 - window.fadeHead) }
        }
        popEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
        }
    }

    // Also over a modal sheet, which holds back the window's other shortcuts.
    Shortcut {
        sequence: "F11"
        context: Qt.ApplicationShortcut
        onActivated: MainWindow.toggleFullScreen(window)
    }

    // The part of the game page's fade already gone by when its first frame
    // is made; at most a quarter, so a slow start still fades in.
    property real fadeHead: 0
    property real handOverStartedAt: 0

    // The splash hands over once; a click, Enter or a gamepad's A on it does
    // so at once.
    function showGame() {
        if (stack.currentItem && stack.currentItem.objectName === "splashScreen" && !stack.busy) {
            handOverStartedAt = Date.now()
            stack.replace(null, gamePage)
        }
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: stack.currentItem !== null && stack.currentItem.objectName === "splashScreen"
        onActivated: window.showGame()
    }
    Connections {
        target: GameServices.gamepad
        function onPressed(button) {
            if (button === Gamepad.A && window.active)
                window.showGame()
        }
    }

    Component {
        id: splashPage
        SplashScreen {
            id: splash
            onFinished: window.showGame()
            TapHandler { onTapped: window.showGame() }
            // Once the brand stands still (only the spinner moves, and it runs
            // beside the user-interface thread), the page's pieces are made
            // out of sight, a little each frame.
            DeferredPart {
                start: splash.fade === 1
                component: PageWarmUp {}
            }
            // From the splash's first frame on, the start menu's glyphs are
            // cached, a few a frame.
            DeferredPart {
                id: glyphWarmUp
                component: GlyphWarmUp {}
                Connections {
                    target: splash.Window.window
                    enabled: !glyphWarmUp.start
                    function onFrameSwapped() { glyphWarmUp.start = true }
                }
            }
        }
    }

    Component {
        id: gamePage
        // Built before the fade starts, so the fade knows how long it took.
        GamePage {
            Component.onCompleted: window.fadeHead = Math.min(0.25, (Date.now() - window.handOverStartedAt) / 600)
        }
    }
}
