pragma ComponentBehavior: Bound

import QtQuick
import Zephyrix

// Every key, mouse and gamepad action the game takes, each with what it does.
Column {
    id: card
    objectName: "controlsCard"
    spacing: 0

    readonly property var rows: [
        { keys: [{ label: "Drag anywhere", mouse: true }], action: "Aim: pull back like a slingshot; a longer pull shoots faster" },
        { keys: [{ label: "Release", mouse: true }], action: "Fire" },
        { keys: [{ label: "←" }, { label: "→" }], action: "Aim without a mouse: turn the launcher (with Shift: fine steps)" },
        { keys: [{ label: "↑" }, { label: "↓" }], action: "Pull harder or softer (with Shift: fine steps)" },
        { keys: [{ label: "Space" }, { label: "Enter" }], action: "Fire; again at once for the same shot" },
        { keys: [{ label: "Right click", mouse: true }, { label: "Esc" }], action: "Take the shot back while aiming" },
        { keys: [{ label: "Esc" }, { label: "P" }], action: "Pause or resume" },
        { keys: [{ label: "F11" }], action: "Full screen on or off" },
        { keys: [{ label: "F1" }], action: "Show these controls" },
        { keys: [{ label: "Tab" }, { label: "Shift+Tab" }], action: "Move between buttons in menus" },
        { keys: [{ label: "Enter" }, { label: "Space" }], action: "Press the highlighted button" },
        { keys: [{ label: "Esc" }], action: "Close a sheet like this one" },
        { keys: [{ label: "Enter" }, { label: "Click", mouse: true }, { label: "A", pad: true }], action: "Skip the opening screen" },
        { keys: [{ label: "Left stick", pad: true }], action: "Gamepad: aim where it leans; lean further to pull harder" },
        { keys: [{ label: "A", pad: true }, { label: "RT", pad: true }], action: "Gamepad: fire; in menus A presses the highlighted button" },
        { keys: [{ label: "B", pad: true }], action: "Gamepad: take the shot back; in menus go back" },
        { keys: [{ label: "Start", pad: true }], action: "Gamepad: pause or resume" },
        { keys: [{ label: "D-pad", pad: true }], action: "Gamepad: move between buttons in menus" }
    ]

    Repeater {
        model: card.rows
        Item {
            id: entry
            required property var modelData
            required property int index
            width: card.width
            height: Math.max(keys.height, action.implicitHeight) + 12

            Rectangle {
                visible: entry.index > 0
                width: parent.width
                height: 1
                color: Theme.rule
            }
            Flow {
                id: keys
                y: 6
                width: Math.min(parent.width * 0.44, 190)
                spacing: Theme.spacingTight
                Repeater {
                    model: entry.modelData.keys
                    KeyCap {
                        required property var modelData
                        label: modelData.label
                        mouse: modelData.mouse === true
                        pad: modelData.pad === true
                    }
                }
            }
            Text {
                id: action
                anchors.left: keys.right
                anchors.leftMargin: Theme.spacingRow
                anchors.right: parent.right
                y: 6 + Math.max(0, (26 - implicitHeight) / 2)
                text: entry.modelData.action
                color: Theme.textBright
                font.pixelSize: Theme.fontBody
                wrapMode: Text.WordWrap
            }
        }
    }
}
