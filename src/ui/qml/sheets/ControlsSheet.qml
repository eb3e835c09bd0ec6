import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zephyrix

// The controls card on its own sheet, from the menus or F1.
BottomSheet {
    id: sheet
    title: "Controls"
    objectName: "controlsSheet"
    panelMaxWidth: 520
    panelMaxHeight: fittedHeight

    SheetTitle {
        icon: "keyboard"
        text: "CONTROLS"
    }
    Flickable {
        id: scroll
        objectName: "controlsScroll"
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: contentHeight
        contentWidth: width
        contentHeight: card.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: scroll.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
        ControlsCard {
            id: card
            width: scroll.width - 8
            bottomPadding: Theme.scrollEndRoom
        }
    }
    GlassButton {
        objectName: "controlsBackButton"
        text: "Back"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: Theme.backButtonWidth
        frost: sheet.frost
        glowColor: Theme.accent
        onTapped: sheet.close()
        ButtonLabel { label: "BACK" }
    }
}
