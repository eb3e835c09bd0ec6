#pragma once

#include "frame_copies.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// The frosted panels' blurred picture made on the CPU, for windows the
// software scene graph draws: a part of `backdrop` (a painted item that
// hands out copies of its frames, see FrameCopies) shrunk to a quarter of
// its size and blurred each time the backdrop paints while a panel shows
// it, as FrostSource's shaders do on the graphics card. Panels show it with
// FrostPane.
class FrostPicture : public QObject, public FrameCopyTaker {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* backdrop READ backdrop WRITE setBackdrop NOTIFY backdropChanged)
    Q_PROPERTY(QRectF region MEMBER _region WRITE setRegion NOTIFY regionChanged)
    Q_PROPERTY(qreal blurRadius MEMBER _blurRadius WRITE setBlurRadius NOTIFY blurRadiusChanged)
    Q_PROPERTY(qreal shade MEMBER _shade WRITE setShade NOTIFY shadeChanged)
    Q_PROPERTY(bool live MEMBER _live WRITE setLive NOTIFY liveChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY pictureChanged)
public:
    explicit FrostPicture(QObject* parent = nullptr);
    ~FrostPicture() override;

    QQuickItem* backdrop() const { return _backdrop; }
    void setBackdrop(QQuickItem* backdrop);
    void setRegion(const QRectF& region);
    void setBlurRadius(qreal radius);
    void setShade(qreal shade);
    void setLive(bool live);

    bool ready() const { return !_picture.isNull(); }
    // The blurred picture, a quarter of the region's size (premultiplied).
    QImage picture() const { return _picture; }
    // Where the picture lies in the window, in its logical pixels: the region
    // rounded up to whole picture pixels, as it was when the picture was made.
    QRectF windowRect() const { return _pictureRect; }

    // Panels showing the picture: none, and no copy is taken or blurred.
    void addViewer();
    void removeViewer();

    QRect wantedRect() const override;
    void takeCopy(const QImage& part) override;

signals:
    void backdropChanged();
    void regionChanged();
    void blurRadiusChanged();
    void shadeChanged();
    void liveChanged();
    void pictureChanged();

private:
    // Follows the backdrop's copies (live) or leaves them (not live), and
    // works out the part wanted for the region as it stands.
    void follow();
    void usePicture();

    QPointer<QQuickItem> _backdrop;
    QPointer<FrameCopies> _copies;
    QRectF _region;
    qreal _blurRadius = 32;
    qreal _shade = 0;
    bool _live = true;
    int _viewers = 0;
    QImage _picture;
    QRectF _pictureRect;

    // Shared with the thread that paints the backdrop.
    mutable QMutex _lock;
    QRect _wanted;  // device pixels of the backdrop's frame
    QSize _reduced;
    int _factor = 4;
    double _step = 0;
    double _brightness = 1;
    QRectF _wantedWindowRect;
    QImage _made;
    QRectF _madeRect;
};
