import QtQuick
import Zephyrix

// One glyph of the Material Icons font, by its usual name.
Text {
    id: icon
    property string name: "star"
    property real size: Theme.icon

    readonly property var codepoints: ({
        "star": "\ue838", "star_border": "\ue83a", "share": "\ue80d", "lock": "\ue897",
        "ac_unit": "\ueb3b", "favorite": "\ue87d", "favorite_border": "\ue87e",
        "volume_up": "\ue050", "volume_off": "\ue04f", "pause": "\ue034", "map": "\ue55b",
        "all_inclusive": "\ueb3d", "auto_awesome": "\ue65f", "sports_esports": "\uea28",
        "chat_bubble_outline": "\ue0cb", "ondemand_video": "\ue63a", "public": "\ue80b",
        "star_rate": "\uf0ec", "ios_share": "\ue6b8", "settings": "\ue8b8", "keyboard": "\ue312",
        "mouse": "\ue323", "touch_app": "\ue913", "fullscreen": "\ue5d0", "tune": "\ue429"
    })

    text: codepoints[name] !== undefined ? codepoints[name] : ""
    font.family: "Material Icons"
    font.pixelSize: size
    color: Theme.text
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
