pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// The first-run hint over the play area: a hand pulls back from the launcher
// along a dotted line, lets go, and a shot flies the other way, under the
// words "Pull back and release". It takes no input: drags go through it.
Item {
    id: hint
    property AimHint aimHint
    readonly property point launcher: aimHint ? aimHint.launcher : Qt.point(width / 2, height - 70)
    // Where the hand ends its pull, down and to the left of the launcher.
    readonly property point pullEnd: Qt.point(launcher.x - 100, launcher.y + 30)
    property real pull: 0
    property real flight: 0

    opacity: aimHint && aimHint.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 250 } }

    SequentialAnimation {
        objectName: "pullHintAnimation"
        running: hint.visible
        // With less motion asked for, the hint shows its shot once.
        loops: GameServices.reduceMotion ? 1 : Animation.Infinite
        PropertyAction { target: hint; property: "flight"; value: 0 }
        PropertyAction { target: hand; property: "opacity"; value: 0 }
        NumberAnimation { target: hand; property: "opacity"; from: 0; to: 1; duration: 200 }
        NumberAnimation { target: hint; property: "pull"; from: 0; to: 1; duration: 900; easing.type: Easing.OutCubic }
        PauseAnimation { duration: 250 }
        ParallelAnimation {
            NumberAnimation { target: hand; property: "opacity"; to: 0; duration: 150 }
            NumberAnimation { target: hint; property: "pull"; to: 0; duration: 120 }
            NumberAnimation { target: hint; property: "flight"; from: 0; to: 1; duration: 650; easing.type: Easing.OutQuad }
        }
        PauseAnimation { duration: 450 }
    }

    // The pull: dots from the launcher to the hand.
    Repeater {
        model: 7
        Rectangle {
            required property int index
            readonly property real at: (index + 1) / 8 * hint.pull
            width: 7; height: 7; radius: width / 2
            x: hint.launcher.x + (hint.pullEnd.x - hint.launcher.x) * at - width / 2
            y: hint.launcher.y + (hint.pullEnd.y - hint.launcher.y) * at - height / 2
            color: Theme.text
            opacity: hint.pull > 0.05 ? 0.85 : 0
        }
    }

    // The shot, away from the pull.
    Rectangle {
        width: 12; height: 12; radius: width / 2
        color: Theme.spark
        x: hint.launcher.x + (hint.launcher.x - hint.pullEnd.x) * 2.4 * hint.flight - width / 2
        y: hint.launcher.y + (hint.launcher.y - hint.pullEnd.y) * 2.4 * hint.flight - height / 2
        opacity: hint.flight > 0 ? 1 - hint.flight : 0
    }

    MaterialIcon {
        id: hand
        objectName: "pullHintHand"
        name: "touch_app"
        size: 44
        color: Theme.text
        style: Text.Outline
        styleColor: Theme.textOutline
        x: hint.launcher.x + (hint.pullEnd.x - hint.launcher.x) * hint.pull - 14
        y: hint.launcher.y + (hint.pullEnd.y - hint.launcher.y) * hint.pull - 10
    }

    Rectangle {
        objectName: "pullHintLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(80, hint.launcher.y - 150)
        width: label.implicitWidth + 36
        height: label.implicitHeight + 18
        radius: height / 2
        color: Theme.hintFill
        border.color: Theme.muted
        Text {
            id: label
            anchors.centerIn: parent
            text: "Pull back and release"
            color: Theme.text
            font.pixelSize: Theme.fontHint
            font.bold: true
        }
    }
}
