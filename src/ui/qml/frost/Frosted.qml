import QtQuick
import Zephyrix

// The frosted look: the shared blurred picture in `frost` is seen through the
// panel, clipped to its rounded shape, under a translucent fill and a thin
// light border. Without shader effects (Qt Quick's software renderer) a
// FrostPane draws the same glass from the picture made on the CPU. Without a
// `frost`, only the fill and the border remain.
Item {
    id: frosted
    property FrostSource frost
    property real radius: Theme.radiusButton
    property color tint: Theme.panelFill
    property color borderColor: Theme.panelBorder
    property real borderWidth: 1

    ShaderEffect {
        anchors.fill: parent
        visible: frosted.frost !== null && frosted.frost.available && frosted.frost.shaded && width > 0 && height > 0
        readonly property Item source: frosted.frost ? frosted.frost.texture : null
        readonly property size panelSize: Qt.size(width, height)
        readonly property real cornerRadius: frosted.radius
        readonly property rect frostRect: frosted.frost ? frosted.frost.windowRect : Qt.rect(0, 0, 1, 1)
        vertexShader: "shaders/frost_panel.vert.qsb"
        fragmentShader: "shaders/frost_panel.frag.qsb"
    }

    FrostPane {
        objectName: "frostPane"
        anchors.fill: parent
        visible: frosted.frost !== null && frosted.frost.available && !frosted.frost.shaded
        frost: frosted.frost ? frosted.frost.picture : null
        radius: frosted.radius
    }

    Rectangle {
        anchors.fill: parent
        radius: frosted.radius
        color: frosted.tint
        border.color: frosted.borderColor
        border.width: frosted.borderWidth
    }
}
