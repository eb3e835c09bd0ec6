import QtQuick

// The run is paused; the HUD stays visible beneath. Settings and the
// controls card open from here too.
OverlayLayer {
    id: menu
    signal openSettings()
    signal openControls()

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    MenuPanel {
        objectName: "pausePanel"
        frost: menu.frost
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "PAUSED"
            color: "white"
            font.pixelSize: 32
            font.weight: Font.Black
            font.letterSpacing: 3
        }
        GlassButton {
            objectName: "resumeButton"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: "#69F0AE"
            onTapped: menu.game.resumeGame()
            ButtonLabel { label: "RESUME" }
        }
        Row {
            id: sideButtons
            width: parent.width
            spacing: 14
            GlassButton {
                objectName: "pauseSettingsButton"
                width: (sideButtons.width - sideButtons.spacing) / 2
                frost: menu.frost
                active: menu.current
                glowColor: "#4FD8EB"
                onTapped: menu.openSettings()
                ButtonLabel { icon: "settings"; label: "SETTINGS"; pixelSize: 13 }
            }
            GlassButton {
                objectName: "pauseControlsButton"
                width: (sideButtons.width - sideButtons.spacing) / 2
                frost: menu.frost
                active: menu.current
                glowColor: "#4FD8EB"
                onTapped: menu.openControls()
                ButtonLabel { icon: "keyboard"; label: "CONTROLS"; pixelSize: 13 }
            }
        }
        GlassButton {
            objectName: "pauseMainMenuButton"
            width: parent.width
            frost: menu.frost
            active: menu.current
            glowColor: "#90A4AE"
            onTapped: menu.game.quitGame()
            ButtonLabel { label: "MAIN MENU" }
        }
    }
}
