#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>

class QPainter;
class QQuickItem;

// Something that wants a part of every frame a painted item paints.
class FrameCopyTaker {
public:
    // The part wanted, in the frame's device pixels; empty for none. Read on
    // the thread that paints.
    virtual QRect wantedRect() const = 0;
    // The part just painted, clipped to the frame. Called on the thread that
    // paints, while the item's window is not synchronising.
    virtual void takeCopy(const QImage& part) = 0;

protected:
    ~FrameCopyTaker() = default;
};

// Hands the parts of an item's painted frames that takers ask for, as each
// frame is painted: the software scene graph has no way to read an item's
// picture back, so the frosted panels drawn without shaders blur these
// copies instead. A child of the item it serves.
class FrameCopies : public QObject {
    Q_OBJECT
public:
    explicit FrameCopies(QQuickItem* item);

    // A new taker, or one whose part changed, gets a copy of the next frame,
    // which this asks the item to paint.
    void add(FrameCopyTaker* taker);
    void remove(FrameCopyTaker* taker);
    void changed(FrameCopyTaker* taker);

    // Gives every taker its part of what `canvas` has just painted.
    void takeFrom(QPainter& canvas);

    // The copies of the item named `item`, if it makes any.
    static FrameCopies* of(QObject* item);

private:
    QQuickItem* _item;
    QList<FrameCopyTaker*> _takers;
};
