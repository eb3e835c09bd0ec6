import QtQuick
import QtQuick.Controls
import Zephyrix

// Shown whenever no run is in progress: balance and launcher, the title, the
// three ways to play, settings and controls, the social actions and how to
// play. It scrolls when the window is too short for it.
OverlayLayer {
    id: menu
    title: "Main menu"
    firstControl: endlessButton
    signal openLevelSelect()
    signal openArmory()
    signal openSettings()
    signal openControls()

    Rectangle {
        anchors.fill: parent
        color: Theme.menuScrim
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
            spacing: Theme.spacingLarge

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
                    radius: height / 2
                    color: Theme.tint(menu.game.activeShooterColor, chipMouse.pressed ? 0.3 : chipMouse.containsMouse ? 0.24 : 0.15)
                    border.color: menu.game.activeShooterColor
                    border.width: chipMouse.containsMouse ? 2.5 : 1.5
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: Theme.spacingSmall
                        Text { text: menu.game.activeShooterEmoji; color: Theme.emoji; font.pixelSize: Theme.fontLarge; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "launcherChipName"
                            text: menu.game.activeShooterName
                            color: menu.game.activeShooterColor
                            font.pixelSize: Theme.fontLabel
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
                    radius: height / 2
                    color: Theme.rewardFill
                    border.color: Theme.reward
                    border.width: 1.5
                    Row {
                        id: coinRow
                        anchors.centerIn: parent
                        spacing: Theme.spacingSmall
                        Text { text: StartMenuTexts.coin; color: Theme.emoji; font.pixelSize: Theme.fontLarge; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "coinChipValue"
                            text: menu.game.totalCoins
                            color: Theme.reward
                            font.pixelSize: Theme.fontStrong
                            font.bold: true
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }

            StartMenuTitle {
                anchors.horizontalCenter: parent.horizontalCenter
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: StartMenuTexts.tagline
                color: Theme.textBody
                font.pixelSize: Theme.fontBody
                font.letterSpacing: 1
            }

            Rectangle {
                objectName: "bestRecordPill"
                visible: menu.game.highScore > 0
                anchors.horizontalCenter: parent.horizontalCenter
                width: bestText.implicitWidth + 28
                height: 32
                radius: height / 2
                color: Theme.rewardFill
                border.color: Theme.reward
                Text {
                    id: bestText
                    anchors.centerIn: parent
                    text: StartMenuTexts.bestRecord + menu.game.highScore
                    color: Theme.reward
                    font.pixelSize: Theme.fontLabel
                    font.bold: true
                }
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacingLarge
                topPadding: 4
                bottomPadding: 4
                GlassButton {
                    objectName: "stageAdventureButton"
                    text: "Stage adventure"
                    Accessible.description: "Choose one of twenty stages to play"
                    width: 250
                    frost: menu.frost
                    active: menu.current
                    glowColor: Theme.stageAccent
                    onTapped: menu.openLevelSelect()
                    ButtonLabel { icon: StartMenuTexts.stageIcon; label: "STAGE ADVENTURE" }
                }
                GlassButton {
                    objectName: "endlessArcadeButton"
                    id: endlessButton
                    text: "Play endless"
                    width: 250
                    frost: menu.frost
                    active: menu.current
                    glowColor: Theme.arcade
                    onTapped: menu.game.startEndlessGame()
                    ButtonLabel { icon: StartMenuTexts.endlessIcon; label: "ENDLESS ARCADE" }
                }
                GlassButton {
                    objectName: "toyArsenalButton"
                    text: "Toy arsenal and shop"
                    Accessible.description: "Buy, equip or try launchers"
                    width: 250
                    frost: menu.frost
                    active: menu.current
                    glowColor: Theme.reward
                    onTapped: menu.openArmory()
                    ButtonLabel { icon: StartMenuTexts.armoryIcon; label: "TOY ARSENAL / SHOP" }
                }
                Row {
                    spacing: Theme.spacingLarge
                    GlassButton {
                        objectName: "startSettingsButton"
                        text: "Settings"
                        width: 118
                        frost: menu.frost
                        active: menu.current
                        glowColor: Theme.neutral
                        onTapped: menu.openSettings()
                        ButtonLabel { icon: StartMenuTexts.settingsIcon; label: "SETTINGS"; pixelSize: Theme.fontBody }
                    }
                    GlassButton {
                        objectName: "startControlsButton"
                        text: "Controls"
                        width: 118
                        frost: menu.frost
                        active: menu.current
                        glowColor: Theme.neutral
                        onTapped: menu.openControls()
                        ButtonLabel { icon: StartMenuTexts.controlsIcon; label: "CONTROLS"; pixelSize: Theme.fontBody }
                    }
                }
            }

            Item {
                width: parent.width
                height: socialRow.implicitHeight + 2 * Theme.spacing
                Frosted {
                    anchors.fill: parent
                    frost: menu.frost
                    radius: Theme.radiusPanel
                }
                Row {
                    id: socialRow
                    anchors.centerIn: parent
                    spacing: (parent.width - 4 * 64) / 5
                    SocialIconButton {
                        objectName: "rateButton"
                        width: 64; iconName: StartMenuTexts.rateIcon; label: "Rate Us"; color: Theme.reward
                        active: menu.current
                        onTapped: Social.rateApp()
                    }
                    SocialIconButton {
                        objectName: "shareButton"
                        width: 64; iconName: StartMenuTexts.shareIcon; label: "Share"; color: Theme.share
                        active: menu.current
                        onTapped: Social.shareScore(menu.game.highScore)
                    }
                    SocialIconButton {
                        objectName: "moreGamesButton"
                        width: 64; iconName: StartMenuTexts.moreGamesIcon; label: "More Games"; color: Theme.arcade
                        active: menu.current
                        onTapped: Social.openMoreGames()
                    }
                    SocialIconButton {
                        objectName: "feedbackButton"
                        width: 64; iconName: StartMenuTexts.feedbackIcon; label: "Feedback"; color: Theme.play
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
                    radius: Theme.radiusPanel
                }
                Column {
                    id: howTo
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: Theme.spacingRow
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: StartMenuTexts.howToTitle
                        color: Theme.text
                        font.pixelSize: Theme.fontStrong
                        font.bold: true
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: StartMenuTexts.howTo
                        color: Theme.textBody
                        font.pixelSize: Theme.fontBody
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.spacingWide
                        LegendItem { color: Theme.balloonNormal; label: StartMenuTexts.legendNormal }
                        LegendItem { color: Theme.balloonGold; label: StartMenuTexts.legendGold }
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.spacingWide
                        LegendItem { color: Theme.balloonFreeze; label: StartMenuTexts.legendFreeze }
                        LegendItem { color: Theme.balloonHeart; label: StartMenuTexts.legendHeart }
                    }
                }
            }
        }
    }
}
