import QtQuick
import QtQuick.Controls

// One launcher: tinted in its colour when active; on the right either the
// "IN USE" tag, "EQUIP", or the price with the borrow link.
Rectangle {
    id: root
    required property string launcherId
    required property string name
    required property string emoji
    required property string projectileName
    required property string description
    required property int price
    required property color launcherColor
    required property bool active
    required property bool owned
    required property bool affordable
    readonly property color accent: launcherColor
    signal equip(string id)
    signal buy(string id)
    signal borrow(string id, string name)

    objectName: "launcherCard_" + root.launcherId
    height: Math.max(92, info.implicitHeight + 22)
    radius: 14
    color: root.active ? Qt.rgba(accent.r, accent.g, accent.b, 0.18) : "#14FFFFFF"
    border.color: root.active ? accent : "#26FFFFFF"
    border.width: root.active ? 2 : 1

    Rectangle {
        id: emojiCircle
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 52; height: 52; radius: 26
        color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.2)
        border.color: root.accent
        border.width: 2
        Text {
            anchors.centerIn: parent
            text: root.emoji
            font.pixelSize: 24
        }
    }

    Column {
        id: info
        anchors.left: emojiCircle.right
        anchors.leftMargin: 12
        anchors.right: actions.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Row {
            spacing: 8
            Text {
                text: root.name
                color: "white"
                font.pixelSize: 15
                font.bold: true
            }
            Rectangle {
                objectName: "activeTag"
                visible: root.active
                width: activeText.implicitWidth + 10
                height: 18
                radius: 4
                color: root.accent
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    id: activeText
                    anchors.centerIn: parent
                    text: "ACTIVE"
                    color: "black"
                    font.pixelSize: 10
                    font.bold: true
                }
            }
        }
        Text {
            text: root.projectileName
            color: root.accent
            font.pixelSize: 12
            font.bold: true
        }
        Text {
            width: parent.width
            text: root.description
            color: "#B3FFFFFF"
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Item {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 104
        height: parent.height - 16

        Rectangle {
            objectName: "inUseTag"
            visible: root.active
            anchors.centerIn: parent
            width: inUseText.implicitWidth + 18
            height: 28
            radius: 14
            color: "#22FFFFFF"
            border.color: root.accent
            Text {
                id: inUseText
                anchors.centerIn: parent
                text: "IN USE"
                color: root.accent
                font.pixelSize: 12
                font.bold: true
            }
        }

        Button {
            id: equipButton
            hoverEnabled: true
            objectName: "equipButton"
            visible: !root.active && root.owned
            anchors.centerIn: parent
            text: "EQUIP"
            flat: true
            background: Rectangle {
                implicitWidth: 88
                implicitHeight: 34
                radius: 17
                color: equipButton.down ? "#5500E5FF" : equipButton.hovered ? "#3800E5FF" : "#2200E5FF"
                border.color: "#00E5FF"
                border.width: equipButton.hovered ? 2 : 1
                FocusRing { control: equipButton; cornerRadius: 17 }
            }
            contentItem: Text {
                text: equipButton.text
                color: "#00E5FF"
                font.bold: true
                font.pixelSize: 13
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: root.equip(root.launcherId)
        }

        Column {
            visible: !root.active && !root.owned
            anchors.centerIn: parent
            spacing: 6
            Button {
                id: priceButton
                hoverEnabled: true
                objectName: "priceButton"
                enabled: root.affordable
                anchors.horizontalCenter: parent.horizontalCenter
                text: "🪙 " + root.price
                flat: true
                background: Rectangle {
                    implicitWidth: 96
                    implicitHeight: 34
                    radius: 17
                    color: !priceButton.enabled ? "#14FFFFFF" : priceButton.down ? "#77FFC107"
                         : priceButton.hovered ? "#55FFC107" : "#40FFC107"
                    border.color: priceButton.enabled ? "#FFC107" : "#33FFFFFF"
                    border.width: priceButton.hovered && priceButton.enabled ? 2 : 1
                    FocusRing { control: priceButton; cornerRadius: 17 }
                }
                contentItem: Text {
                    text: priceButton.text
                    color: priceButton.enabled ? "#FFC107" : "#66FFFFFF"
                    font.bold: true
                    font.pixelSize: 13
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.buy(root.launcherId)
            }
            Rectangle {
                id: borrowLink
                objectName: "borrowLink"
                anchors.horizontalCenter: parent.horizontalCenter
                width: borrowRow.implicitWidth + 12
                height: 22
                radius: 6
                color: borrowMouse.pressed ? "#55FFC107" : borrowMouse.containsMouse ? "#38FFC107" : "#22FFC107"
                border.color: borrowMouse.containsMouse ? "#FFC107" : "#88FFC107"
                Row {
                    id: borrowRow
                    anchors.centerIn: parent
                    spacing: 4
                    AdBadge { anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "Try 1 Match"
                        color: "#FFC107"
                        font.pixelSize: 11
                        font.bold: true
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MouseArea {
                    id: borrowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.borrow(root.launcherId, root.name)
                }
            }
        }
    }
}
