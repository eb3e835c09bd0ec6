pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zephyrix

// The launcher shop and locker: buy with coins, equip what is owned, or
// borrow one for the next runs after a rewarded ad.
BottomSheet {
    id: sheet
    title: "Toy arsenal and shop"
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

    SheetTitle {
        text: "TOY ARSENAL"
        badgeEmoji: "🪙"
        badgeText: "" + sheet.game.totalCoins
        badgeName: "balanceBadge"
    }
    Text {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: "Choose your favorite playful shooting tool! Each toy has its own unique flight physics."
        color: Theme.textSecondary
        font.pixelSize: Theme.fontBody
    }
    ListView {
        id: list
        objectName: "launcherList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: Theme.spacingMedium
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
        text: "Back to menu"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: Theme.backButtonWidth
        frost: sheet.frost
        glowColor: Theme.reward
        onTapped: sheet.close()
        ButtonLabel { label: "BACK TO MENU" }
    }
}
