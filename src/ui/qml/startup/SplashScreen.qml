import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zephyrix

// The maker's brand for 2.8 s; the window hands over sooner on a click or Enter.
Item {
    id: splash
    objectName: "splashScreen"

    signal finished()

    // 0..1 over 1.5 s through ease-in, and through ease-out-back for the scale.
    property real fade: 0
    property real grow: 0

    ParallelAnimation {
        running: true
        NumberAnimation {
            target: splash; property: "fade"; from: 0; to: 1; duration: 1500
            easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0.0, 1.0, 1.0, 1.0, 1.0]
        }
        NumberAnimation {
            target: splash; property: "grow"; from: 0; to: 1; duration: 1500
            easing.type: Easing.BezierSpline; easing.bezierCurve: [0.175, 0.885, 0.32, 1.275, 1.0, 1.0]
        }
    }

    // Set by the window's first frame. The count starts there, not when the
    // splash is made: a machine under load can take most of a second to show
    // the window, which would cut the brand's time on screen by as much.
    property bool shown: false
    Connections {
        target: splash.Window.window
        enabled: !splash.shown
        function onFrameSwapped() { splash.shown = true }
    }

    // On the wall clock: the hand-over keeps its time however slowly frames come.
    WallClockTimer {
        interval: 2800
        running: splash.shown
        onTriggered: splash.finished()
    }

    // While the brand is still fully transparent its pieces are drawn here,
    // hidden under the opaque glow: the first frame then uploads the logo and
    // the brand's glyphs and prepares their shaders, so the frame in which
    // the brand starts to fade in is no slower than the others.
    Item {
        anchors.fill: parent
        visible: splash.fade === 0
        Image {
            width: 194; height: 194
            source: logo.source
            fillMode: Image.PreserveAspectCrop
            smooth: true
        }
        Rectangle {
            width: 200; height: 200; radius: 100
            color: Theme.brandDisc
            border.color: Theme.brand
            border.width: 3
        }
        Column {
            Text { text: brandName.text; font: brandName.font }
            Text { text: address.text; font: address.font }
            Text { text: loadingLine.text; font: loadingLine.font }
            MaterialIcon { name: "public"; size: Theme.iconSmall }
        }
    }

    // A soft glow a little above the centre, fading into the page colour
    // before any edge: its ellipse follows the window's shape, so no size
    // shows a rim or a corner of another shade.
    RadialGlow {
        objectName: "splashGlow"
        anchors.fill: parent
        clip: true
        verticalOffset: -height * 0.08
        horizontalRadius: width * 0.8
        verticalRadius: height * 0.8
        stopPositions: [0.0, 0.3, 0.65, 1.0]
        stopColors: Theme.splashGlow
    }

    Column {
        id: brand
        objectName: "splashBrand"
        // A little above the page's centre, but never down into the loading
        // line: on a short window the brand rises, and shrinks if it must.
        readonly property real halo: 16
        readonly property real room: loading.y - Theme.spacingLarge
        readonly property real fit: Math.min(1, (room - Theme.spacingLarge) / (height + 2 * halo))
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.min(splash.height / 2 - 20, room - fit * (height / 2 + halo)) - height / 2
        spacing: 18
        opacity: splash.fade
        // With less motion asked for, the brand only fades in.
        scale: fit * (GameServices.reduceMotion ? 1 : 0.85 + 0.15 * splash.grow)

        Item {
            width: 200
            height: 200
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle {
                anchors.centerIn: parent
                width: 232; height: 232; radius: 116
                color: "transparent"
                border.color: Theme.brandHalo
                border.width: 16
            }
            Rectangle {
                id: logoCircle
                anchors.fill: parent
                radius: 100
                color: Theme.brandDisc
                border.color: Theme.brand
                border.width: 3
                clip: true
                Image {
                    id: logo
                    objectName: "splashLogo"
                    anchors.fill: parent
                    anchors.margins: 3
                    source: "qrc:/zephyrix/assets/images/quillmoth_logo.png"
                    fillMode: Image.PreserveAspectCrop
                    smooth: true
                    visible: status === Image.Ready
                }
                MaterialIcon {
                    objectName: "splashLogoFallback"
                    anchors.centerIn: parent
                    name: "auto_awesome"
                    size: 96
                    color: Theme.brand
                    visible: logo.status !== Image.Ready
                }
            }
        }

        Text {
            id: brandName
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Quillmoth"
            color: Theme.brand
            font.pixelSize: Theme.fontBrand
            font.bold: true
            font.letterSpacing: 2
        }

        Rectangle {
            objectName: "splashTag"
            anchors.horizontalCenter: parent.horizontalCenter
            width: tagRow.implicitWidth + 28
            height: 34
            radius: height / 2
            color: Theme.chipFill
            border.color: Theme.chipBorder
            Row {
                id: tagRow
                anchors.centerIn: parent
                spacing: Theme.spacingMedium
                MaterialIcon { name: "public"; size: Theme.iconSmall; color: Theme.brandIcon; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    id: address
                    text: "www.quillmoth.games"
                    color: Theme.textBright
                    font.pixelSize: Theme.fontStrong
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    Column {
        id: loading
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: parent.width
        spacing: Theme.spacing
        opacity: splash.fade
        BusyIndicator {
            objectName: "splashSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36; height: 36
            running: true
            Material.accent: Theme.brand
        }
        Text {
            id: loadingLine
            anchors.horizontalCenter: parent.horizontalCenter
            text: "LOADING GAME..."
            color: Theme.textFaint
            font.pixelSize: Theme.fontBody
            font.letterSpacing: 3
        }
    }
}
