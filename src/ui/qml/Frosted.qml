pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects

// The frosted look: whatever lies behind the panel in `backdrop` is seen
// blurred through it, clipped to the rounded shape, under a translucent white
// fill and a thin light border. Without shader effects (software rendering)
// only the fill and the border remain.
Item {
    id: frosted
    property Item backdrop
    property real radius: 16
    property real blurRadius: 32
    property color tint: "#1FFFFFFF"
    property color borderColor: "#40FFFFFF"
    property real borderWidth: 1

    Item {
        id: blurred
        anchors.fill: parent
        visible: frosted.backdrop !== null && frosted.width > 0 && frosted.height > 0
        layer.enabled: visible
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: blurred.width
                height: blurred.height
                radius: frosted.radius
            }
        }
        ShaderEffectSource {
            id: source
            anchors.fill: parent
            sourceItem: frosted.backdrop
            visible: false
            live: true
            sourceRect: {
                if (!frosted.backdrop)
                    return Qt.rect(0, 0, 0, 0)
                // Read x and y so the rectangle follows the panel when it moves.
                var moved = frosted.x + frosted.y
                var p = frosted.mapToItem(frosted.backdrop, 0, 0)
                return Qt.rect(p.x, p.y, frosted.width, frosted.height)
            }
        }
        FastBlur {
            anchors.fill: parent
            source: source
            radius: frosted.blurRadius
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: frosted.radius
        color: frosted.tint
        border.color: frosted.borderColor
        border.width: frosted.borderWidth
    }
}
