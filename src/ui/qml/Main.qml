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
    Component.onCompleted: WindowPlacement.restoreAndShow(window)
    title: "Zephyrix"
    color: "#0F2027"

    // Dark scheme from the cyan seed: tonal-spot primary and accent.
    Material.theme: Material.Dark
    Material.primary: "#4FD8EB"
    Material.accent: "#4FD8EB"
    Material.background: "#0F2027"

    StackView {
        id: stack
        objectName: "rootStack"
        anchors.fill: parent
        initialItem: splashPage

        // The game page fades in over the splash, which is then removed.
        replaceEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 600 }
        }
        replaceExit: Transition {
            PauseAnimation { duration: 600 }
        }
        popEnter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
        }
    }

    Shortcut {
        sequence: "F11"
        onActivated: WindowPlacement.toggleFullScreen(window)
    }

    // The splash hands over once; a click or Enter on it does so at once.
    function showGame() {
        if (stack.currentItem && stack.currentItem.objectName === "splashScreen" && !stack.busy)
            stack.replace(null, gamePage)
    }
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: stack.currentItem !== null && stack.currentItem.objectName === "splashScreen"
        onActivated: window.showGame()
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
        GamePage {}
    }
}
