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

    Component {
        id: splashPage
        SplashScreen {
            onFinished: stack.replace(null, gamePage)
        }
    }

    Component {
        id: gamePage
        GamePage {}
    }
}
