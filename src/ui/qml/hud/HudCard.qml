import QtQuick

// A small frosted card as narrow as its content; its border takes glowColor
// when one is given.
Item {
    id: card
    property FrostSource frost
    property color glowColor: "transparent"
    readonly property bool glows: glowColor.a > 0
    default property alias content: row.data

    implicitWidth: row.implicitWidth + 20
    implicitHeight: Math.max(32, row.implicitHeight + 12)

    Frosted {
        anchors.fill: parent
        frost: card.frost
        radius: 12
        tint: card.glows ? Qt.rgba(card.glowColor.r, card.glowColor.g, card.glowColor.b, 0.14) : "#26FFFFFF"
        borderColor: card.glows ? card.glowColor : "#40FFFFFF"
        borderWidth: card.glows ? 1.5 : 1
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
    }
}
