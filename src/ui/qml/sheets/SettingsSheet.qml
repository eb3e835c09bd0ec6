import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Window
import Zephyrix

// Sound on or off, the effects volume, full screen and the controls card.
// Sound and volume live in the sound service, which keeps them in the
// progress file; the HUD's speaker shows the same switch.
BottomSheet {
    id: sheet

    // Qt's switch handle draws its shadow through a shader effect, which Qt
    // Quick's software renderer does not run, so the handle would go too:
    // there it is drawn without its shadow.
    function keepHandle(control: Switch) {
        control.indicator.Material.elevation = Qt.binding(() => control.GraphicsInfo.api === GraphicsInfo.Software ? 0 : 1)
    }
    title: "Settings"
    objectName: "settingsSheet"
    panelMaxWidth: 520
    panelMaxHeight: fittedHeight

    SheetTitle {
        icon: "settings"
        text: "SETTINGS"
    }
    Flickable {
        id: scroll
        objectName: "settingsScroll"
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: contentHeight
        contentWidth: width
        contentHeight: settings.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: scroll.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Column {
            id: settings
            width: scroll.width - 8
            spacing: Theme.spacingHair
            bottomPadding: Theme.scrollEndRoom

            SettingRow {
                width: parent.width
                icon: Sound.isMuted ? "volume_off" : "volume_up"
                label: "Sound"
                Switch {
                    objectName: "soundSwitch"
                    Component.onCompleted: sheet.keepHandle(this)
                    Accessible.name: "Sound"
                    Keys.onReturnPressed: { toggle(); toggled() }
                    Keys.onEnterPressed: { toggle(); toggled() }
                    checked: !Sound.isMuted
                    onToggled: Sound.setMuted(!checked)
                }
            }
            SettingRow {
                width: parent.width
                icon: "tune"
                label: "Effects volume"
                detail: Sound.effectsVolume + "%"
            }
            Slider {
                objectName: "volumeSlider"
                Accessible.name: "Effects volume"
                width: parent.width
                from: 0
                to: 100
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: Sound.effectsVolume
                // A drag is heard once, at its end; each key step at once.
                onMoved: {
                    Sound.setEffectsVolume(Math.round(value))
                    if (!pressed)
                        Sound.playVolumeSample()
                }
                onPressedChanged: if (!pressed) Sound.playVolumeSample()
            }
            SettingRow {
                width: parent.width
                icon: "auto_awesome"
                label: "Reduce motion"
                Switch {
                    objectName: "reduceMotionSwitch"
                    Component.onCompleted: sheet.keepHandle(this)
                    Accessible.name: "Reduce motion"
                    Accessible.description: "Hearts do not shake and hints play once"
                    checked: GameServices.reduceMotion
                    onToggled: GameServices.reduceMotion = checked
                    Keys.onReturnPressed: { toggle(); toggled() }
                    Keys.onEnterPressed: { toggle(); toggled() }
                }
            }
            SettingRow {
                width: parent.width
                icon: "fullscreen"
                label: "Full screen"
                Switch {
                    objectName: "fullScreenSwitch"
                    Component.onCompleted: sheet.keepHandle(this)
                    Accessible.name: "Full screen"
                    Keys.onReturnPressed: { toggle(); toggled() }
                    Keys.onEnterPressed: { toggle(); toggled() }
                    checked: Window.window !== null && Window.window.visibility === Window.FullScreen
                    onToggled: MainWindow.toggleFullScreen(Window.window)
                }
            }
            Item {
                width: parent.width
                height: 40
                Text {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.spacingSmall
                    text: "CONTROLS"
                    color: Theme.accent
                    font.pixelSize: Theme.fontLabel
                    font.bold: true
                    font.letterSpacing: 2
                }
            }
            ControlsCard {
                width: parent.width
            }
        }
    }
    GlassButton {
        objectName: "settingsBackButton"
        text: "Back"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: Theme.backButtonWidth
        frost: sheet.frost
        glowColor: Theme.accent
        onTapped: sheet.close()
        ButtonLabel { label: "BACK" }
    }
}
