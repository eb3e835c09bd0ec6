import QtQuick
import Zephyrix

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
    Accessible.role: Accessible.ListItem
    Accessible.name: root.name + (root.active ? ", in use" : root.owned ? ", owned" : ", " + root.price + " coins")
    Accessible.description: root.description
    height: Math.max(92, info.implicitHeight + 22)
    radius: Theme.radiusRow
    color: root.active ? Theme.tint(accent, 0.18) : Theme.rowFill
    border.color: root.active ? accent : Theme.boxBorder
    border.width: root.active ? 2 : 1

    Rectangle {
        id: emojiCircle
        x: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: 52; height: 52; radius: width / 2
        color: Theme.tint(root.accent, 0.2)
        border.color: root.accent
        border.width: 2
        Text {
            anchors.centerIn: parent
            text: root.emoji
            font.pixelSize: Theme.fontSubtitle
        }
    }

    Column {
        id: info
        anchors.left: emojiCircle.right
        anchors.leftMargin: Theme.spacing
        anchors.right: actions.left
        anchors.rightMargin: Theme.spacingRow
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacingLine
        Row {
            spacing: Theme.spacingMedium
            Text {
                text: root.name
                color: Theme.text
                font.pixelSize: Theme.fontStrong
                font.bold: true
            }
            Rectangle {
                objectName: "activeTag"
                visible: root.active
                width: activeText.implicitWidth + 10
                height: 18
                radius: Theme.radiusTag
                color: root.accent
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    id: activeText
                    anchors.centerIn: parent
                    text: "ACTIVE"
                    color: Theme.textOnAccent
                    font.pixelSize: Theme.fontTag
                    font.bold: true
                }
            }
        }
        Text {
            text: root.projectileName
            color: root.accent
            font.pixelSize: Theme.fontSmall
            font.bold: true
        }
        Text {
            width: parent.width
            text: root.description
            color: Theme.textSecondary
            font.pixelSize: Theme.fontSmall
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Item {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: 104
        height: parent.height - 16

        Rectangle {
            objectName: "inUseTag"
            visible: root.active
            anchors.centerIn: parent
            width: inUseText.implicitWidth + 18
            height: 28
            radius: height / 2
            color: Theme.chipFill
            border.color: root.accent
            Text {
                id: inUseText
                anchors.centerIn: parent
                text: "IN USE"
                color: root.accent
                font.pixelSize: Theme.fontSmall
                font.bold: true
            }
        }

        PillButton {
            id: equipButton
            objectName: "equipButton"
            visible: !root.active && root.owned
            anchors.centerIn: parent
            text: "EQUIP"
            Accessible.name: "Equip " + root.name
            accent: Theme.stageAccent
            pillWidth: 88
            pillHeight: 34
            onClicked: root.equip(root.launcherId)
            Keys.onReturnPressed: root.equip(root.launcherId)
            Keys.onEnterPressed: root.equip(root.launcherId)
        }

        Column {
            visible: !root.active && !root.owned
            anchors.centerIn: parent
            spacing: Theme.spacingSmall
            PillButton {
                id: priceButton
                objectName: "priceButton"
                enabled: root.affordable
                anchors.horizontalCenter: parent.horizontalCenter
                text: "🪙 " + root.price
                Accessible.name: "Buy " + root.name + " for " + root.price + " coins"
                Accessible.description: root.affordable ? "" : "Not enough coins yet"
                accent: Theme.reward
                offer: true
                pillWidth: 96
                pillHeight: 34
                onClicked: root.buy(root.launcherId)
                Keys.onReturnPressed: if (root.affordable) root.buy(root.launcherId)
                Keys.onEnterPressed: if (root.affordable) root.buy(root.launcherId)
            }
            Rectangle {
                id: borrowLink
                objectName: "borrowLink"
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Try " + root.name + " for one run"
                Accessible.description: "Watch an ad to play your next run with it"
                Accessible.onPressAction: root.borrow(root.launcherId, root.name)
                Keys.onReturnPressed: root.borrow(root.launcherId, root.name)
                Keys.onEnterPressed: root.borrow(root.launcherId, root.name)
                Keys.onSpacePressed: root.borrow(root.launcherId, root.name)
                anchors.horizontalCenter: parent.horizontalCenter
                width: borrowRow.implicitWidth + 12
                height: 22
                radius: Theme.radiusKey
                color: Theme.tint(Theme.reward, Theme.pillFill[borrowMouse.pressed ? 2 : borrowMouse.containsMouse ? 1 : 0])
                border.color: borrowMouse.containsMouse ? Theme.reward : Theme.rewardBorder
                Row {
                    id: borrowRow
                    anchors.centerIn: parent
                    spacing: Theme.spacingTight
                    AdBadge { anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "Try 1 Match"
                        color: Theme.reward
                        font.pixelSize: Theme.fontCaption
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
