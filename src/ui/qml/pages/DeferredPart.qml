import QtQuick

// Holds a part of the page that its first frame does not show: `component`
// is built in the background, a little each frame, once `start` is set, and
// at once when it is `needed` sooner. `ready()` builds it at once if it is
// not built yet and hands it back. The part's items sit in this holder, so it
// keeps the part's place among its siblings.
Item {
    id: holder
    property Component component
    property bool start
    property bool needed
    property QtObject item: null
    readonly property bool built: item !== null
    property var incubator: null

    onStartChanged: if (start) holder.begin(Qt.Asynchronous)
    onNeededChanged: if (needed) holder.ready()
    Component.onCompleted: {
        if (needed)
            ready()
        else if (start)
            begin(Qt.Asynchronous)
    }

    function begin(mode) {
        if (incubator)
            return
        incubator = component.incubateObject(holder, {}, mode)
        if (incubator.status === Component.Ready)
            item = incubator.object
        else
            incubator.onStatusChanged = function(status) {
                if (status === Component.Ready)
                    holder.item = holder.incubator.object
            }
    }

    function ready() {
        if (!incubator)
            begin(Qt.Synchronous)
        else if (incubator.status === Component.Loading)
            incubator.forceCompletion()
        item = incubator.object
        return item
    }
}
