import QtQuick
import QtQuick.Controls
import Zephyrix

// Shown whenever no run is in progress: balance and launcher, the title, the
// three ways to play, settings and controls, the social actions and how to
// play. It scrolls when the window is too short for it.
OverlayLayer {
    id: menu
    signal openLevelSelect()
    signal openArmory()
    signal openSettings()
    signal openControls()

    Rectangle {
        anchors.fill: parent
        color: "#99000000"
    }

    Flickable {
        id: flick
        objectName: "startMenuScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Column {
            id: content
            width: Math.min(flick.width - 32, 440)
            x: (flick.width - width) / 2
            y: Math.max(24, (flick.height - implicitHeight) / 2)
            spacing: 14

            Item {
                width: parent.width
                height: 40
                Rectangle {
                    id: launcherChip
                    objectName: "launcherChip"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipRow.implicitWidth + 24
                    height: 36
                    radius: 18
                    color: Qt.rgba(menu.game.activeShooterColor.r, menu.game.activeShooterColor.g, menu.game.activeShooterColor.b,
                                   chipMouse.pressed ? 0.3 : chipMouse.containsMouse ? 0.24 : 0.15)
                    border.color: menu.game.activeShooterColor
                    border.width: chipMouse.containsMouse ? 2.5 : 1.5
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text { text: menu.game.activeShooterEmoji; font.pixelSize: 16; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "launcherChipName"
                            text: menu.game.activeShooterName
                            color: menu.game.activeShooterColor
                            font.pixelSize: 14
                            font.bold: true
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    MouseArea {
                        id: chipMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: if (menu.current) menu.openArmory()
                    }
                }
                Rectangle {
                    objectName: "coinChip"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: coinRow.implicitWidth + 24
                    height: 36
                    radius: 18
                    color: "#26FFC107"
                    border.color: "#FFC107"
                    border.width: 1.5
                    Row {
                        id: coinRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text { text: "🪙"; font.pixelSize: 16; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "coinChipValue"
                            text: menu.game.totalCoins
                            color: "#FFC107"
                            font.pixelSize: 15
                            font.bold: true
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: -6
                GlowText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "ZEPHYRIX"
                    color: "white"
                    glowColor: "#00E5FF"
                    pixelSize: 52
                }
                GlowText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "POP PARTY"
                    color: "#FFC107"
                    glowColor: "#FF9100"
                    pixelSize: 24
                }
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "🎡 CARNIVAL EDITION • ALL AGES 🎪"
                color: "#CCFFFFFF"
                font.pixelSize: 13
                font.letterSpacing: 1
            }

            Rectangle {
                objectName: "bestRecordPill"
                visible: menu.game.highScore > 0
                anchors.horizontalCenter: parent.horizontalCenter
                width: bestText.implicitWidth + 28
                height: 32
                radius: 16
                color: "#26FFC107"
                border.color: "#FFC107"
                Text {
                    id: bestText
                    anchors.centerIn: parent
                    text: "🏆 BEST RECORD: " + menu.game.highScore
                    color: "#FFC107"
                    font.pixelSize: 14
                    font.bold: true
                }
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 14
                topPadding: 4
                bottomPadding: 4
                GlassButton {
                    objectName: "stageAdventureButton"
                    width: 250
                    frost: menu.frost
                    active: menu.current
                    glowColor: "#00E5FF"
                    onTapped: menu.openLevelSelect()
                    ButtonLabel { icon: "map"; label: "STAGE ADVENTURE" }
                }
                GlassButton {
                    objectName: "endlessArcadeButton"
                    width: 250
                    frost: menu.frost
                    active: menu.current
                    glowColor: "#E040FB"
                    onTapped: menu.game.startEndlessGame()
                    ButtonLabel { icon: "all_inclusive"; label: "ENDLESS ARCADE" }
                }
                GlassButton {
                    objectName: "toyArsenalButton"
                    width: 250
                    frost: menu.frost
                    active: menu.current
                    glowColor: "#FFC107"
                    onTapped: menu.openArmory()
                    ButtonLabel { icon: "auto_awesome"; label: "TOY ARSENAL / SHOP" }
                }
                Row {
                    spacing: 14
                    GlassButton {
                        objectName: "startSettingsButton"
                        width: 118
                        frost: menu.frost
                        active: menu.current
                        glowColor: "#90A4AE"
                        onTapped: menu.openSettings()
                        ButtonLabel { icon: "settings"; label: "SETTINGS"; pixelSize: 13 }
                    }
                    GlassButton {
                        objectName: "startControlsButton"
                        width: 118
                        frost: menu.frost
                        active: menu.current
                        glowColor: "#90A4AE"
                        onTapped: menu.openControls()
                        ButtonLabel { icon: "keyboard"; label: "CONTROLS"; pixelSize: 13 }
                    }
                }
            }

            Item {
                width: parent.width
                height: socialRow.implicitHeight + 24
                Frosted {
                    anchors.fill: parent
                    frost: menu.frost
                    radius: 18
                }
                Row {
                    id: socialRow
                    anchors.centerIn: parent
                    spacing: (parent.width - 4 * 64) / 5
                    SocialIconButton {
                        objectName: "rateButton"
                        width: 64; iconName: "star_rate"; label: "Rate Us"; color: "#FFC107"
                        active: menu.current
                        onTapped: Social.rateApp()
                    }
                    SocialIconButton {
                        objectName: "shareButton"
                        width: 64; iconName: "share"; label: "Share"; color: "#40C4FF"
                        active: menu.current
                        onTapped: Social.shareScore(menu.game.highScore)
                    }
                    SocialIconButton {
                        objectName: "moreGamesButton"
                        width: 64; iconName: "sports_esports"; label: "More Games"; color: "#E040FB"
                        active: menu.current
                        onTapped: Social.openMoreGames()
                    }
                    SocialIconButton {
                        objectName: "feedbackButton"
                        width: 64; iconName: "chat_bubble_outline"; label: "Feedback"; color: "#69F0AE"
                        active: menu.current
                        onTapped: Social.sendFeedback()
                    }
                }
            }

            Item {
                width: parent.width
                height: howTo.implicitHeight + 28
                Frosted {
                    anchors.fill: parent
                    frost: menu.frost
                    radius: 18
                }
                Column {
                    id: howTo
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 10
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "🎪 HOW TO PLAY"
                        color: "white"
                        font.pixelSize: 15
                        font.bold: true
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "Drag anywhere from your tool to aim, then release to launch and pop balloons! Collect coins to unlock all playful toys."
                        color: "#CCFFFFFF"
                        font.pixelSize: 13
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 28
                        LegendItem { color: "#FF5252"; label: "Normal (+1🪙)" }
                        LegendItem { color: "#FFD700"; label: "Gold (+10🪙)" }
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 28
                        LegendItem { color: "#40C4FF"; label: "Freeze (+2🪙)" }
                        LegendItem { color: "#FF5277"; label: "Heart (+3🪙)" }
                    }
                }
            }
        }
    }
}
