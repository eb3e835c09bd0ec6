/*
 * Cuts the piece of a shared blurred picture that lies under the item into a rounded rectangle,
 * and keeps it in step with the item's place in the window. makePicture notes that place in
 * _madeAt; the per-frame check set up by followWindow compares against it and remakes the picture
 * when they differ. view tells the FrostPicture when this pane starts or stops being shown, which
 * decides whether that picture goes on being made.
 */
#include "frost_pane.h"

#include "look_setter.h"

#include <QPainter>
#include <QQuickWindow>

#include <algorithm>

FrostPane::FrostPane(QQuickItem* parent) : PictureItem(parent) {}

FrostPane::~FrostPane()
{
    if (_viewing && _frost)
        _frost->removeViewer();
}

void FrostPane::setFrost(FrostPicture* frost)
{
    if (_frost == frost)
        return;
    if (_frost) {
        _frost->disconnect(this);
        if (_viewing)
            _frost->removeViewer();
        // Cleared so that view() below counts this pane afresh with the new picture.
        _viewing = false;
    }
    _frost = frost;
    if (_frost)
        connect(_frost, &FrostPicture::pictureChanged, this, &FrostPane::remakeLook);
    view(window());
    remakeLook();
    emit frostChanged();
}

void FrostPane::setRadius(qreal radius) { setLook(*this, _radius, radius, &FrostPane::radiusChanged); }

QRectF FrostPane::placeInWindow() const
{
    return mapRectToScene(QRectF(0, 0, width(), height()));
}

QImage FrostPane::makePicture(qreal scale) const
{
    // Noted before the early return, so a pane with nothing to draw, such as one of zero width, is
    // not remade on every frame.
    _madeAt = placeInWindow();
    if (!_frost || !_frost->ready() || !isVisible() || width() <= 0 || height() <= 0)
        return {};
    const QSize device(std::max(1, qRound(width() * scale)), std::max(1, qRound(height() * scale)));
    QImage picture(device, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal r = std::min({_radius, width() / 2, height() / 2});
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), r, r);
    // The blurred picture where it lies under the item, as if the item were
    // a window onto it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF window = _frost->windowRect();
    // Turns window units into item units: an item 200 wide shown at half scale covers 100, so sx
    // is 2 and a picture starting 30 to its left is drawn at -60.
    const qreal sx = width() / _madeAt.width();
    const qreal sy = height() / _madeAt.height();
    painter.drawImage(QRectF((window.x() - _madeAt.x()) * sx, (window.y() - _madeAt.y()) * sy, window.width() * sx,
                             window.height() * sy),
                      _frost->picture());
    return picture;
}

void FrostPane::itemChange(ItemChange change, const ItemChangeData& value)
{
    PictureItem::itemChange(change, value);
    if (change == ItemSceneChange)
        followWindow(value.window);
    // makePicture returns a null image while the pane is hidden, so showing it needs a new one.
    if (change == ItemVisibleHasChanged && value.boolValue)
        remakeLook();
    if (change == ItemSceneChange)
        view(value.window);
    if (change == ItemVisibleHasChanged)
        view(window());
}

void FrostPane::view(QQuickWindow* shownIn)
{
    const bool viewing = _frost && isVisible() && shownIn;
    if (viewing == _viewing)
        return;
    _viewing = viewing;
    if (viewing)
        _frost->addViewer();
    else
        _frost->removeViewer();
}

// Panels slide, scroll and scale with their parents, which tell them
// nothing: each frame checks where the item now lies before it is drawn.
void FrostPane::followWindow(QQuickWindow* window)
{
    disconnect(_frames);
    if (!window)
        return;
    _frames = connect(window, &QQuickWindow::afterAnimating, this, [this] {
        if (_frost && _frost->ready() && isVisible() && placeInWindow() != _madeAt)
            remakeNow();
    });
}
