import QtQuick

// The frosted panel in the middle of a run-end or pause menu, as tall as its
// column of content.
Item {
    id: panel
    property Item backdrop
    property color borderColor: "#55FFFFFF"
    default property alias content: column.data

    anchors.centerIn: parent
    width: Math.min(parent.width - 32, 340)
    height: column.implicitHeight + 48

    Frosted {
        anchors.fill: parent
        backdrop: panel.backdrop
        radius: 24
        tint: "#2AFFFFFF"
        borderColor: panel.borderColor
        borderWidth: 1.5
    }
    Column {
        id: column
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 14
    }
}
