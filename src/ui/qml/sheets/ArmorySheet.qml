pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zephyrix

// The launcher shop and locker: buy with coins, equip what is owned, or
// borrow one for the next runs after a rewarded ad.
BottomSheet {
    id: sheet
    objectName: "armorySheet"
    required property GameStateView game
    signal lent(string name)

    // Runs in the sheet, not the card: lending rebuilds every card.
    function borrow(id, name) {
        if (game.borrowLauncherWithAd(id)) {
            close()
            lent(name)
        }
    }

    Item {
        width: parent.width
        height: 36
        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "TOY ARSENAL"
            color: "white"
            font.pixelSize: 20
            font.weight: Font.Black
        }
        Rectangle {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: balanceRow.implicitWidth + 20
            height: 30
            radius: 15
            color: "#26FFC107"
            border.color: "#FFC107"
            Row {
                id: balanceRow
                anchors.centerIn: parent
                spacing: 4
                Text { text: "🪙"; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "balanceBadge"
                    text: sheet.game.totalCoins
                    color: "#FFC107"
                    font.pixelSize: 14
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Choose your favorite playful shooting tool! Each toy has its own unique flight physics."
        color: "#B3FFFFFF"
        font.pixelSize: 13
    }
    ListView {
        id: list
        objectName: "launcherList"
        width: parent.width
        height: parent.height - 36 - 40 - 50 - 3 * 12 - 8
        clip: true
        spacing: 8
        // Only an open sheet follows the model; a closed one costs nothing per frame.
        model: sheet.visible ? sheet.game.launchers : null
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: LauncherCard {
            width: list.width - 6
            onEquip: function(id) { sheet.game.selectShooter(id) }
            onBuy: function(id) { sheet.game.unlockShooter(id) }
            onBorrow: function(id, name) { sheet.borrow(id, name) }
        }
    }
    GlassButton {
        objectName: "armoryBackButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 180
        frost: sheet.frost
        glowColor: "#FFC107"
        onTapped: sheet.close()
        ButtonLabel { label: "BACK TO MENU" }
    }
}
