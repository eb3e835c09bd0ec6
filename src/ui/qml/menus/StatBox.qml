pragma ComponentBehavior: Bound

import QtQuick

// Statistic rows in one box, separated by thin rules.
Rectangle {
    id: box
    default property alias rows: column.data
    width: parent ? parent.width : 260
    height: column.implicitHeight + 12
    radius: 12
    color: "#1AFFFFFF"
    border.color: "#26FFFFFF"

    Column {
        id: column
        x: 14
        y: 6
        width: box.width - 28
    }
    Repeater {
        model: Math.max(0, column.children.length - 1)
        Rectangle {
            required property int index
            x: 14
            width: box.width - 28
            height: 1
            y: 6 + (index + 1) * 34
            color: "#22FFFFFF"
        }
    }
}
