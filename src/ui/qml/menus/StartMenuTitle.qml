import QtQuick
import Zephyrix

// The game's name over its amber subtitle, each with its glow, as the start
// menu shows them.
Column {
    spacing: -6
    GlowText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: StartMenuTexts.title
        color: Theme.text
        glowColor: Theme.stageAccent
        pixelSize: Theme.fontTitle
    }
    GlowText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: StartMenuTexts.subtitle
        color: Theme.reward
        glowColor: Theme.rewardGlow
        pixelSize: Theme.fontSubtitle
    }
}
