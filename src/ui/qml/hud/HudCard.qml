import QtQuick
import Zephyrix

// A small frosted card as narrow as its content; its border takes glowColor
// when one is given.
Item {
    id: card
    property FrostSource frost
    property color glowColor: "transparent"
    readonly property bool glows: glowColor.a > 0
    default property alias content: row.data

    // Qt keeps hidden items in the accessible tree; a hidden card says nothing.
    Accessible.ignored: !visible || !enabled
    implicitWidth: row.implicitWidth + 20
    implicitHeight: Math.max(32, row.implicitHeight + 12)

    Frosted {
        anchors.fill: parent
        frost: card.frost
        radius: Theme.radiusCard
        tint: card.glows ? Theme.tint(card.glowColor, 0.14) : Theme.cardFill
        borderColor: card.glows ? card.glowColor : Theme.panelBorder
        borderWidth: card.glows ? 1.5 : 1
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacingSmall
    }
}
