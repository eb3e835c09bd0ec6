import QtQuick
import Zephyrix

// A menu overlay: shown while the page's overlay is this one, faded in and
// out over 300 ms. While visible it takes all pointer input; while fading out
// its buttons no longer act.
Item {
    id: layer
    // Which of the game view's overlays this layer is, and the one shown now.
    required property int overlay
    required property int shownOverlay
    required property GameStateView game
    property FrostSource frost
    readonly property bool current: shownOverlay === overlay
    // What a screen reader calls the menu, and the control that takes the
    // keyboard focus when the menu opens during a session.
    property string title
    property Item firstControl

    Accessible.role: Accessible.Dialog
    Accessible.name: title
    Accessible.ignored: !visible || !enabled
    onCurrentChanged: if (current && firstControl) firstControl.forceActiveFocus(Qt.OtherFocusReason)

    anchors.fill: parent
    opacity: current ? 1 : 0
    visible: opacity > 0
    // The menu is drawn into a texture whenever it changes and that texture
    // is what the window shows: a fade or a scene moving under a still menu
    // then blends one picture a frame instead of every panel, glow and text.
    layer.enabled: visible
    Behavior on opacity {
        NumberAnimation { duration: 300; easing.type: Easing.Linear }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: function(wheel) { wheel.accepted = false }
    }
}
