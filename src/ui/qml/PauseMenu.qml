import QtQuick

// The run is paused; the HUD stays visible beneath.
OverlayLayer {
    id: menu

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    MenuPanel {
        objectName: "pausePanel"
        backdrop: menu.backdrop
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
            backdrop: menu.backdrop
            active: menu.current
            glowColor: "#69F0AE"
            onTapped: menu.game.resumeGame()
            ButtonLabel { label: "RESUME" }
        }
        GlassButton {
            objectName: "pauseMainMenuButton"
            width: parent.width
            backdrop: menu.backdrop
            active: menu.current
            glowColor: "#90A4AE"
            onTapped: menu.game.quitGame()
            ButtonLabel { label: "MAIN MENU" }
        }
    }
}
