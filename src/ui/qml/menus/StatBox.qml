pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// Statistic rows in one box, separated by thin rules: each rule lies on the
// top edge of the row below it, however tall the rows are.
Rectangle {
    id: box
    default property alias rows: column.data
    readonly property real inset: 14
    width: parent ? parent.width : 260
    height: column.implicitHeight + 2 * column.y
    radius: Theme.radiusCard
    color: Theme.boxFill
    border.color: Theme.boxBorder

    Column {
        id: column
        x: box.inset
        y: Theme.spacingSmall
        width: box.width - 2 * box.inset
    }
    Repeater {
        model: Math.max(0, column.children.length - 1)
        Rectangle {
            required property int index
            x: box.inset
            width: box.width - 2 * box.inset
            height: 1
            y: column.y + column.children[index + 1].y
            color: Theme.boxRule
        }
    }
}
