import QtQuick
import Zephyrix

// The blurred picture that frosted panels show: a part of `backdrop` (all of
// it unless `region` says otherwise) reduced to a quarter of its size and
// blurred once whenever it changes, then shared by every panel over it. A
// panel samples only its own rectangle, so ten panels cost hardly more than
// one. `blurRadius` is in the backdrop's pixels, like FastBlur's. Without
// shader effects (Qt Quick's software renderer) the same picture is made on
// the CPU from the backdrop's painted frames (`picture`), when the backdrop
// is the game screen.
Item {
    id: frost
    property Item backdrop
    property rect region: backdrop ? Qt.rect(0, 0, backdrop.width, backdrop.height) : Qt.rect(0, 0, 0, 0)
    property real blurRadius: 32
    // How much a dimming layer between the backdrop and the panels darkens
    // what they show: 0 for none, 1 for black.
    property real shade: 0
    // False keeps the picture last made: a panel fading out over a moving
    // scene need not follow it.
    property bool live: true
    // Shaders make the picture; otherwise `picture` does.
    readonly property bool shaded: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool available: GraphicsInfo.api !== GraphicsInfo.Unknown
                                      && backdrop !== null && region.width >= 4 && region.height >= 4
    // The blurred picture, for a panel's sampler.
    readonly property Item texture: result
    // The blurred picture made on the CPU, for panels drawn without shaders.
    readonly property FrostPicture picture: cpuPicture
    // Where the blurred picture lies in the window, in fractions of the
    // window's size: `region` rounded up to whole reduced texels.
    readonly property rect windowRect: {
        if (!backdrop || !Window.window || Window.width <= 0 || Window.height <= 0)
            return Qt.rect(0, 0, 1, 1)
        // Read the sizes so the rectangle follows a resized window.
        var resized = backdrop.width + backdrop.height + Window.width + Window.height
        var p = backdrop.mapToItem(null, region.x, region.y)
        return Qt.rect(p.x / Window.width, p.y / Window.height, 4 * reduced.width / Window.width,
                       4 * reduced.height / Window.height)
    }
    // A blur step in the reduced picture's texels: the blur's sigma is two
    // steps of four backdrop pixels, and a third of the radius is the sigma
    // of the blur it stands in for.
    readonly property real spread: blurRadius / 3 / 8
    readonly property size reduced: Qt.size(Math.max(1, Math.ceil(region.width / 4)), Math.max(1, Math.ceil(region.height / 4)))

    visible: false

    // The copy is taken when the backdrop says its picture changed, not
    // whenever the scene graph sees the backdrop's node change: the model
    // tells the menus that play has started before it tells the backdrop, so
    // a menu that stops following the scene does not take one more picture
    // (and have its frosted panels drawn again) in the frame a run starts.
    onLiveChanged: if (live) grab.scheduleUpdate()
    onRegionChanged: grab.scheduleUpdate()
    Connections {
        target: frost.backdrop
        enabled: frost.live
        ignoreUnknownSignals: true
        function onPictureChanged() { grab.scheduleUpdate() }
    }

    FrostPicture {
        id: cpuPicture
        objectName: "frostPicture"
        backdrop: frost.available && !frost.shaded ? frost.backdrop : null
        region: frost.region
        blurRadius: frost.blurRadius
        shade: frost.shade
        live: frost.live
    }

    // A half-size copy of the region: each pixel falls between four of the
    // backdrop's, so the filtered read that makes it is their mean.
    ShaderEffectSource {
        id: grab
        objectName: "frostCopy"
        sourceItem: frost.available && frost.shaded ? frost.backdrop : null
        sourceRect: Qt.rect(frost.region.x, frost.region.y, 4 * frost.reduced.width, 4 * frost.reduced.height)
        textureSize.width: 2 * frost.reduced.width
        textureSize.height: 2 * frost.reduced.height
        smooth: true
        live: false
        visible: false
    }
    // Halved again the same way: every texel of the quarter-size copy is the
    // mean of the four by four backdrop pixels under it, so a balloon moving
    // by a pixel moves the copy smoothly.
    ShaderEffect {
        id: shrink
        readonly property Item source: grab
        width: frost.reduced.width
        height: frost.reduced.height
        visible: false
    }
    ShaderEffectSource {
        id: shrunk
        sourceItem: frost.available && frost.shaded ? shrink : null
        textureSize.width: frost.reduced.width
        textureSize.height: frost.reduced.height
        smooth: true
        visible: false
    }
    ShaderEffect {
        id: across
        readonly property Item source: shrunk
        readonly property point direction: Qt.point(frost.spread / width, 0)
        readonly property real brightness: 1
        width: frost.reduced.width
        height: frost.reduced.height
        visible: false
        fragmentShader: "shaders/frost_blur.frag.qsb"
    }
    ShaderEffectSource {
        id: acrossDone
        sourceItem: frost.available && frost.shaded ? across : null
        textureSize.width: frost.reduced.width
        textureSize.height: frost.reduced.height
        smooth: true
        visible: false
    }
    ShaderEffect {
        id: down
        readonly property Item source: acrossDone
        readonly property point direction: Qt.point(0, frost.spread / height)
        readonly property real brightness: 1 - frost.shade
        width: frost.reduced.width
        height: frost.reduced.height
        visible: false
        fragmentShader: "shaders/frost_blur.frag.qsb"
    }
    ShaderEffectSource {
        id: result
        sourceItem: frost.available && frost.shaded ? down : null
        textureSize.width: frost.reduced.width
        textureSize.height: frost.reduced.height
        smooth: true
        visible: false
    }
}
