import QtQuick
import QtQuick.Controls

// The controls card on its own sheet, from the menus or F1.
BottomSheet {
    id: sheet
    objectName: "controlsSheet"
    panelMaxWidth: 520
    panelMaxHeight: 36 + 36 + card.implicitHeight + 12 + 50 + 2 * 12 + 4

    SheetTitle {
        icon: "keyboard"
        text: "CONTROLS"
    }
    Flickable {
        id: scroll
        objectName: "controlsScroll"
        width: parent.width
        height: parent.height - 36 - 50 - 2 * 12
        contentWidth: width
        contentHeight: card.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: scroll.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
        ControlsCard {
            id: card
            width: scroll.width - 8
        }
    }
    GlassButton {
        objectName: "controlsBackButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 180
        frost: sheet.frost
        glowColor: "#4FD8EB"
        onTapped: sheet.close()
        ButtonLabel { label: "BACK" }
    }
}
