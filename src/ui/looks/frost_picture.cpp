/*
 * Turns a region of the backdrop's painted frames into a small blurred picture, working only while
 * it is live and has viewers. A changed setting, the first viewer coming or the last one leaving
 * calls follow(), which joins or leaves the backdrop's FrameCopies and records what to cut and how
 * to blur it. The painting thread then calls wantedRect and takeCopy, and a queued usePicture
 * publishes the result on this object's thread. _lock guards the fields passed between the two
 * sides.
 */
#include "frost_picture.h"

#include "frost_blur.h"

#include <QMutexLocker>
#include <QQuickWindow>

#include <cmath>

FrostPicture::FrostPicture(QObject* parent) : QObject(parent) {}

FrostPicture::~FrostPicture()
{
    if (_copies)
        _copies->remove(this);
}

void FrostPicture::setBackdrop(QQuickItem* backdrop)
{
    if (_backdrop == backdrop)
        return;
    if (_backdrop)
        _backdrop->disconnect(this);
    _backdrop = backdrop;
    if (_backdrop) {
        connect(_backdrop, &QQuickItem::windowChanged, this, &FrostPicture::follow);
        connect(_backdrop, &QQuickItem::xChanged, this, &FrostPicture::follow);
        connect(_backdrop, &QQuickItem::yChanged, this, &FrostPicture::follow);
    }
    follow();
    emit backdropChanged();
}

void FrostPicture::setRegion(const QRectF& region)
{
    if (_region == region)
        return;
    _region = region;
    follow();
    emit regionChanged();
}

void FrostPicture::setBlurRadius(qreal radius)
{
    if (_blurRadius == radius)
        return;
    _blurRadius = radius;
    follow();
    emit blurRadiusChanged();
}

void FrostPicture::setShade(qreal shade)
{
    if (_shade == shade)
        return;
    _shade = shade;
    follow();
    emit shadeChanged();
}

void FrostPicture::setLive(bool live)
{
    if (_live == live)
        return;
    _live = live;
    follow();
    emit liveChanged();
}

void FrostPicture::addViewer()
{
    if (++_viewers == 1)
        follow();
}

void FrostPicture::removeViewer()
{
    if (--_viewers == 0)
        follow();
}

void FrostPicture::follow()
{
    FrameCopies* copies = FrameCopies::of(_backdrop);
    QQuickWindow* window = _backdrop ? _backdrop->window() : nullptr;
    const bool wanted = _live && _viewers > 0 && copies && window && _region.width() >= 4 && _region.height() >= 4;
    if (_copies && (_copies != copies || !wanted))
        _copies->remove(this);
    _copies = wanted ? copies : nullptr;
    if (!_copies)
        return;
    const double ratio = window->effectiveDevicePixelRatio();
    {
        QMutexLocker locker(&_lock);
        // For a region of 101 by 50 at ratio 1.5, _reduced is 26 by 13, _factor 6, _wanted 156 by
        // 78 device pixels and _wantedWindowRect 104 by 52 units.
        _reduced = QSize(std::max(1, int(std::ceil(_region.width() / 4))), std::max(1, int(std::ceil(_region.height() / 4))));
        _factor = std::max(1, int(std::lround(4 * ratio)));
        _wanted = QRect(QPoint(int(std::lround(_region.x() * ratio)), int(std::lround(_region.y() * ratio))),
                        _reduced * _factor);
        _step = FrostBlur::stepFor(_blurRadius);
        _brightness = 1 - _shade;
        _wantedWindowRect = QRectF(_backdrop->mapToScene(_region.topLeft()), QSizeF(_reduced * 4));
    }
    _copies->add(this);
}

QRect FrostPicture::wantedRect() const
{
    QMutexLocker locker(&_lock);
    return _wanted;
}

// Made on the thread that paints the backdrop (the user-interface thread
// under Qt Quick's usual software render loop) and handed over to panels on
// this object's thread.
void FrostPicture::takeCopy(const QImage& part)
{
    // Held through the blur, so follow() cannot change the size or strength halfway; a call to it
    // meanwhile has to wait.
    QMutexLocker locker(&_lock);
    QImage picture = FrostBlur::shrink(part, _reduced, _factor);
    FrostBlur::blur(picture, _step, _brightness);
    _made = picture;
    _madeRect = _wantedWindowRect;
    locker.unlock();
    QMetaObject::invokeMethod(this, &FrostPicture::usePicture, Qt::QueuedConnection);
}

void FrostPicture::usePicture()
{
    {
        QMutexLocker locker(&_lock);
        // Two copies may arrive before this runs: the first call then takes the newer one and the
        // second finds nothing.
        if (_made.isNull())
            return;
        _picture = std::exchange(_made, QImage());
        _pictureRect = _madeRect;
    }
    // Emitted with the lock released: a handler that sets the region would reach follow(), which
    // takes the same non-recursive lock.
    emit pictureChanged();
}
