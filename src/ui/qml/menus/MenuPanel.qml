import QtQuick
import Zephyrix

// The frosted panel in the middle of a run-end or pause menu, as tall as its
// column of content; in a window too short for it, the column scrolls.
Item {
    id: panel
    property FrostSource frost
    property color borderColor: Theme.menuPanelBorder
    default property alias content: column.data

    anchors.centerIn: parent
    width: Math.min(parent.width - 32, 340)
    height: Math.min(column.implicitHeight + 2 * Theme.panelMargin, parent.height - 24)

    Frosted {
        anchors.fill: parent
        frost: panel.frost
        radius: Theme.radiusSheet
        tint: Theme.menuPanelFill
        borderColor: panel.borderColor
        borderWidth: 1.5
    }
    Flickable {
        objectName: "menuPanelScroll"
        anchors.fill: parent
        anchors.margins: Theme.panelMargin
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        // Clipping would cut the buttons' glow; only a scrolling column needs it.
        clip: interactive
        Column {
            id: column
            width: parent.width
            spacing: Theme.spacingLarge
        }
    }
}
