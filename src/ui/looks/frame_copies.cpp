/*
 * Keeps a list of takers for one painted item and, when takeFrom is called with a frame's painter,
 * cuts each taker's rectangle out of the painted image or pixmap.
 */
#include "frame_copies.h"

#include <QPainter>
#include <QPixmap>
#include <QQuickItem>

FrameCopies::FrameCopies(QQuickItem* item) : QObject(item), _item(item) {}

void FrameCopies::add(FrameCopyTaker* taker)
{
    // Adding a listed taker again keeps one entry but still asks for a frame, which
    // FrostPicture::follow relies on when its settings change.
    if (!_takers.contains(taker))
        _takers.append(taker);
    _item->update();
}

void FrameCopies::remove(FrameCopyTaker* taker)
{
    _takers.removeAll(taker);
}

void FrameCopies::changed(FrameCopyTaker* taker)
{
    if (_takers.contains(taker))
        _item->update();
}

// Only the parts are copied, never the whole frame.
void FrameCopies::takeFrom(QPainter& canvas)
{
    QPaintDevice* device = canvas.device();
    if (!device)
        return;
    for (FrameCopyTaker* taker : std::as_const(_takers)) {
        const QRect wanted = taker->wantedRect();
        if (wanted.isEmpty())
            continue;
        if (device->devType() == QInternal::Image) {
            // Clipping to the frame keeps copy from padding the part with blank pixels outside it.
            const auto* image = static_cast<const QImage*>(device);
            taker->takeCopy(image->copy(wanted & image->rect()));
        } else if (device->devType() == QInternal::Pixmap) {
            const auto* pixmap = static_cast<const QPixmap*>(device);
            taker->takeCopy(pixmap->copy(wanted & pixmap->rect()).toImage());
        }
    }
}

FrameCopies* FrameCopies::of(QObject* item)
{
    return item ? item->findChild<FrameCopies*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
