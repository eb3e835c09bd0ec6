import QtQuick
import Zephyrix

// The run is paused; the HUD stays visible beneath. Settings and the
// controls card open from here too.
OverlayLayer {
    id: menu
    title: "Paused"
    firstControl: resumeButton
    signal openSettings()
    signal openControls()

    Rectangle {
        anchors.fill: parent
        color: Theme.pauseScrim
    }

    MenuPanel {
        objectName: "pausePanel"
        frost: menu.frost
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "PAUSED"
            color: Theme.text
            font.pixelSize: Theme.fontMenuTitle
            font.weight: Font.Black
            font.letterSpacing: 3
        }
        GlassButton {
            objectName: "resumeButton"
            id: resumeButton
            text: "Resume"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: Theme.play
            onTapped: menu.game.resumeGame()
            ButtonLabel { label: "RESUME" }
        }
        Row {
            id: sideButtons
            width: parent.width
            spacing: Theme.spacingLarge
            GlassButton {
                objectName: "pauseSettingsButton"
                text: "Settings"
                width: (sideButtons.width - sideButtons.spacing) / 2
                frost: menu.frost
                active: menu.current
                glowColor: Theme.accent
                onTapped: menu.openSettings()
                ButtonLabel { icon: "settings"; label: "SETTINGS"; pixelSize: Theme.fontBody }
            }
            GlassButton {
                objectName: "pauseControlsButton"
                text: "Controls"
                width: (sideButtons.width - sideButtons.spacing) / 2
                frost: menu.frost
                active: menu.current
                glowColor: Theme.accent
                onTapped: menu.openControls()
                ButtonLabel { icon: "keyboard"; label: "CONTROLS"; pixelSize: Theme.fontBody }
            }
        }
        GlassButton {
            objectName: "pauseMainMenuButton"
            text: "Main menu"
            Accessible.description: "Ends the run"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: Theme.neutral
            onTapped: menu.game.quitGame()
            ButtonLabel { label: "MAIN MENU" }
        }
    }
}
