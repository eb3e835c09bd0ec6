import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zephyrix

// A modal sheet from the bottom edge: slides up in 250 ms and down in 200 ms
// over a dimming barrier; a tap on the barrier or a drag down closes it. Only
// its button opens it: a drag from the window's edge is the player aiming.
// The sheet draws its whole surface; the frosted panel sits centred in it and
// lays its content out in a column: the part that takes `Layout.fillHeight`
// gets what the others leave.
Drawer {
    id: sheet
    property FrostSource frost
    property real panelMaxWidth: 560
    property real panelMaxHeight: 720
    default property alias panelContent: panelColumn.data
    // The panel's height with every part at its implicit height: a sheet
    // whose content fits sets panelMaxHeight to it.
    readonly property real fittedHeight: panelColumn.implicitHeight + 2 * Theme.sheetMargin
    // What a screen reader calls the sheet.
    property string title
    // Where the keyboard focus was when the sheet opened: it goes back there
    // when the sheet closes, if that control is still shown.
    property Item focusBefore: null

    edge: Qt.BottomEdge
    modal: true
    dim: true
    interactive: true
    dragMargin: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    background: Item {}
    Overlay.modal: Rectangle { color: Theme.sheetBarrier }
    focus: true
    onAboutToShow: focusBefore = parent && parent.Window.window ? parent.Window.window.activeFocusItem : null
    // The ring shows on the sheet's first control only when the keyboard
    // opened the sheet.
    onOpened: {
        const first = panel.nextItemInFocusChain(true)
        const fromKeys = focusBefore !== null && focusBefore.visualFocus === true
        if (first && sheet.holds(first))
            first.forceActiveFocus(fromKeys ? Qt.TabFocusReason : Qt.OtherFocusReason)
    }
    function holds(item) {
        for (let up = item; up; up = up.parent) {
            if (up === sheet.contentItem)
                return true
        }
        return false
    }
    onClosed: {
        if (focusBefore && focusBefore.visible)
            focusBefore.forceActiveFocus(Qt.OtherFocusReason)
        focusBefore = null
    }

    enter: Transition {
        NumberAnimation { property: "position"; to: 1.0; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "position"; to: 0.0; duration: 200; easing.type: Easing.InCubic }
    }

    // The sheet's own content area holds the panel and the taps around it.
    contentData: Item {
        anchors.fill: parent
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.title
        // Taps around the panel close the sheet like taps on the barrier.
        MouseArea {
            anchors.fill: parent
            onClicked: sheet.close()
        }
        Item {
            id: panel
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacing, sheet.panelMaxWidth)
            height: Math.min(parent.height - 2 * Theme.panelMargin, sheet.panelMaxHeight)
            MouseArea { anchors.fill: parent }
            Frosted {
                anchors.fill: parent
                frost: sheet.frost
                radius: Theme.radiusSheet
                tint: Theme.sheetFill
                borderColor: Theme.panelBorder
                borderWidth: 1.5
            }
            ColumnLayout {
                id: panelColumn
                anchors.fill: parent
                anchors.margins: Theme.sheetMargin
                spacing: Theme.spacing
            }
        }
    }
}
