pragma Singleton

import QtQuick

// The look every screen shares: colours named by what they mean, then radii,
// spacing and font sizes. A launcher's own colour comes from its model, not
// from here.
QtObject {
    // Returns `base` with its alpha replaced by `alpha` (0..1).
    function tint(base: color, alpha: real): color {
        return Qt.rgba(base.r, base.g, base.b, alpha)
    }

    // The window under everything, and the cyan its controls are seeded from:
    // sheet headings, back buttons and the pause menu's side buttons.
    readonly property color page: "#0F2027"
    readonly property color accent: "#4FD8EB"
    // The brighter cyan of the stages and of what can be chosen.
    readonly property color stageAccent: "#00E5FF"
    readonly property color stageFill: "#2200E5FF"
    readonly property color stageBorder: "#6600E5FF"
    readonly property color stageBadgeFill: "#3300E5FF"
    // Amber: coins, stars and records, all that the player earns.
    readonly property color reward: "#FFC107"
    readonly property color rewardFill: "#26FFC107"
    readonly property color rewardFillStrong: "#33FFC107"
    readonly property color rewardBorder: "#88FFC107"
    // The orange glow around the amber subtitle.
    readonly property color rewardGlow: "#FF9100"
    // Green: play, go on, try again.
    readonly property color play: "#69F0AE"
    // Magenta: the endless arcade and more games.
    readonly property color arcade: "#E040FB"
    // Light blue: sharing with friends.
    readonly property color share: "#40C4FF"
    // Light blue: the freeze and its count-down.
    readonly property color freeze: "#40C4FF"
    // Blue-grey: buttons that set up or leave rather than play.
    readonly property color neutral: "#90A4AE"
    // Red: the lives, and a run that has lost them.
    readonly property color lives: "#FF5252"
    // Pink: a revive, which gives lives back.
    readonly property color revive: "#FF5277"
    // Warm yellow: the score's star and the hint's shot.
    readonly property color spark: "#FFD54F"
    // The mouse in the controls card.
    readonly property color pointer: "#40C4FF"
    readonly property color pointerFill: "#1F40C4FF"
    readonly property color pointerBorder: "#8040C4FF"

    // The balloons as the how-to legend names them.
    readonly property color balloonNormal: "#FF5252"
    readonly property color balloonGold: "#FFD700"
    readonly property color balloonFreeze: "#40C4FF"
    readonly property color balloonHeart: "#FF5277"

    // The maker's brand on the splash.
    readonly property color brand: "#FFD54F"
    readonly property color brandHalo: "#33FFD54F"
    readonly property color brandDisc: "#1B2A33"
    readonly property color brandIcon: "#B0FFFFFF"
    readonly property list<color> splashGlow: ["#184452", "#123542", "#0B1B23", "#070B10"]

    // Text, brightest first.
    readonly property color text: "white"
    readonly property color textOnAccent: "black"
    // Colour emoji ignore it, but their glyphs are cached per colour: the
    // default of a Text, kept the same wherever an emoji is shown.
    readonly property color emoji: "black"
    readonly property color textBright: "#DDFFFFFF"
    readonly property color textBody: "#CCFFFFFF"
    readonly property color textSecondary: "#B3FFFFFF"
    readonly property color textFaint: "#99FFFFFF"
    readonly property color muted: "#80FFFFFF"
    // What cannot be had yet, or is not earned: dim white.
    readonly property color locked: "#66FFFFFF"
    readonly property color lockedFaint: "#4DFFFFFF"
    readonly property color unearned: "#55FFFFFF"

    // Panels: frosted surfaces, their fills and borders.
    readonly property color panelFill: "#1FFFFFFF"
    readonly property color menuPanelFill: "#2AFFFFFF"
    readonly property color sheetFill: "#E6182A33"
    readonly property color cardFill: "#26FFFFFF"
    readonly property color boxFill: "#1AFFFFFF"
    readonly property color rowFill: "#14FFFFFF"
    readonly property color lockedRowFill: "#14000000"
    readonly property color chipFill: "#22FFFFFF"
    readonly property color keyFill: "#2EFFFFFF"
    readonly property color keyEdge: "#33000000"
    readonly property color messageFill: "#F0323A40"
    readonly property color hintFill: "#B3102530"
    readonly property color panelBorder: "#40FFFFFF"
    readonly property color menuPanelBorder: "#55FFFFFF"
    readonly property color boxBorder: "#26FFFFFF"
    readonly property color faintBorder: "#22FFFFFF"
    readonly property color softBorder: "#33FFFFFF"
    readonly property color chipBorder: "#44FFFFFF"
    readonly property color keyBorder: "#66FFFFFF"
    readonly property color hoverBorder: "#99FFFFFF"
    readonly property color rule: "#1AFFFFFF"
    readonly property color boxRule: "#22FFFFFF"
    readonly property color focusRing: "#E6FFFFFF"
    readonly property color textOutline: "#99000000"

    // A pressable surface's tint at rest, under the pointer and pressed.
    readonly property color glassRest: "#22FFFFFF"
    readonly property color glassHover: "#33FFFFFF"
    readonly property color glassPressed: "#40FFFFFF"
    readonly property color sheenFrom: "#20FFFFFF"
    readonly property color sheenTo: "#02FFFFFF"
    readonly property color roundRest: "#26FFFFFF"
    readonly property color roundHover: "#38FFFFFF"
    readonly property color roundPressed: "#4DFFFFFF"
    // A pill button's fill, as a fraction of its accent, at rest, under the
    // pointer and pressed; an offer (a price) is filled more strongly.
    readonly property list<real> pillFill: [0x22 / 255, 0x38 / 255, 0x55 / 255]
    readonly property list<real> offerFill: [0x40 / 255, 0x55 / 255, 0x77 / 255]
    readonly property color disabledFill: "#14FFFFFF"

    // What lies between the scene and a menu or sheet.
    readonly property color menuScrim: "#99000000"
    readonly property color pauseScrim: "#80000000"
    readonly property color sheetBarrier: "#8C000000"

    // Corner radii.
    readonly property real radiusTag: 4
    readonly property real radiusKey: 6
    readonly property real radiusMessage: 8
    readonly property real radiusCard: 12
    readonly property real radiusRow: 14
    readonly property real radiusButton: 16
    readonly property real radiusPanel: 18
    readonly property real radiusSheet: 24

    // Spacing, smallest first.
    readonly property real spacingHair: 2
    readonly property real spacingLine: 3
    readonly property real spacingTight: 4
    readonly property real spacingSmall: 6
    readonly property real spacingMedium: 8
    readonly property real spacingRow: 10
    readonly property real spacing: 12
    readonly property real spacingLarge: 14
    readonly property real spacingWide: 28
    // The margin inside a sheet's panel and inside a menu's panel.
    readonly property real sheetMargin: 18
    readonly property real panelMargin: 24
    // The room under the last row of a sheet's scrolled content.
    readonly property real scrollEndRoom: 16

    // Font sizes, smallest first.
    readonly property real fontTag: 10
    readonly property real fontCaption: 11
    readonly property real fontSmall: 12
    readonly property real fontBody: 13
    readonly property real fontLabel: 14
    readonly property real fontStrong: 15
    readonly property real fontLarge: 16
    readonly property real fontHint: 18
    readonly property real fontSheetTitle: 20
    readonly property real fontSubtitle: 24
    readonly property real fontBanner: 26
    readonly property real fontMenuTitle: 32
    readonly property real fontBrand: 44
    readonly property real fontTitle: 52

    // Icon sizes.
    readonly property real iconSmall: 18
    readonly property real iconMedium: 20
    readonly property real iconSetting: 22
    readonly property real icon: 24
    readonly property real iconLarge: 52

    // Heights of the standard pieces.
    readonly property real glassButtonHeight: 50
    readonly property real sheetTitleHeight: 36
    readonly property real badgeHeight: 30
    readonly property real backButtonWidth: 180
}
