import QtQuick
import QtQuick.Controls

// A modal sheet from the bottom edge: slides up in 250 ms and down in 200 ms
// over a dimming barrier; a tap on the barrier or a drag down closes it. Only
// its button opens it: a drag from the window's edge is the player aiming.
// The sheet draws its whole surface; the frosted panel sits centred in it.
Drawer {
    id: sheet
    property FrostSource frost
    property real panelMaxWidth: 560
    property real panelMaxHeight: 720
    default property alias panelContent: panelColumn.data

    edge: Qt.BottomEdge
    modal: true
    dim: true
    interactive: true
    dragMargin: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    background: Item {}
    Overlay.modal: Rectangle { color: "#8C000000" }

    enter: Transition {
        NumberAnimation { property: "position"; to: 1.0; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "position"; to: 0.0; duration: 200; easing.type: Easing.InCubic }
    }

    // The sheet's own content area holds the panel and the taps around it.
    contentData: Item {
        anchors.fill: parent
        // Taps around the panel close the sheet like taps on the barrier.
        MouseArea {
            anchors.fill: parent
            onClicked: sheet.close()
        }
        Item {
            id: panel
            anchors.centerIn: parent
            width: Math.min(parent.width - 24, sheet.panelMaxWidth)
            height: Math.min(parent.height - 48, sheet.panelMaxHeight)
            MouseArea { anchors.fill: parent }
            Frosted {
                anchors.fill: parent
                frost: sheet.frost
                radius: 24
                tint: "#E6182A33"
                borderColor: "#40FFFFFF"
                borderWidth: 1.5
            }
            Column {
                id: panelColumn
                x: 18
                y: 18
                width: parent.width - 36
                height: parent.height - 36
                spacing: 12
            }
        }
    }
}
