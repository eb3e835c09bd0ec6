pragma Singleton

import QtQuick

// The start menu's own words and icons, defined once: the menu shows them and
// the splash's warm-up caches their glyphs from the same place.
QtObject {
    readonly property string title: "ZEPHYRIX"
    readonly property string subtitle: "POP PARTY"
    readonly property string tagline: "🎡 CARNIVAL EDITION • ALL AGES 🎪"
    readonly property string coin: "🪙"
    readonly property string bestRecord: "🏆 BEST RECORD: "
    readonly property string howToTitle: "🎪 HOW TO PLAY"
    readonly property string howTo: "Drag anywhere from your tool to aim, then release to launch and pop balloons! Collect coins to unlock all playful toys."
    readonly property string legendNormal: "Normal (+1🪙)"
    readonly property string legendGold: "Gold (+10🪙)"
    readonly property string legendFreeze: "Freeze (+2🪙)"
    readonly property string legendHeart: "Heart (+3🪙)"

    readonly property string stageIcon: "map"
    readonly property string endlessIcon: "all_inclusive"
    readonly property string armoryIcon: "auto_awesome"
    readonly property string settingsIcon: "settings"
    readonly property string controlsIcon: "keyboard"
    readonly property string rateIcon: "star_rate"
    readonly property string shareIcon: "share"
    readonly property string moreGamesIcon: "sports_esports"
    readonly property string feedbackIcon: "chat_bubble_outline"
    readonly property list<string> icons: [stageIcon, endlessIcon, armoryIcon, settingsIcon, controlsIcon, rateIcon,
                                           shareIcon, moreGamesIcon, feedbackIcon]
}
