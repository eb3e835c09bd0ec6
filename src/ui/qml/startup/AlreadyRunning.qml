import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zephyrix

// Shown by a second start of the game when the running copy's window could
// not be brought forward; closing it ends that second start.
ApplicationWindow {
    id: window
    objectName: "alreadyRunningWindow"
    width: 400
    height: 170
    minimumWidth: 320
    minimumHeight: 150
    visible: true
    title: "Zephyrix"
    color: Theme.page

    Material.theme: Material.Dark
    Material.primary: Theme.accent
    Material.accent: Theme.accent

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: Theme.spacingMedium

        Label {
            text: "Zephyrix is already running."
            font.pixelSize: Theme.fontHint
            font.weight: Font.Medium
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Label {
            text: "Switch to its window to keep playing."
            opacity: 0.8
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
        }
        Item { Layout.fillHeight: true }
        Button {
            objectName: "alreadyRunningOkButton"
            text: "OK"
            highlighted: true
            focus: true
            Layout.alignment: Qt.AlignRight
            onClicked: window.close()
            Keys.onReturnPressed: window.close()
            Keys.onEnterPressed: window.close()
        }
    }
}
