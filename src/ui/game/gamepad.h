#pragma once

#include "pad_source.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// A game controller as the screens hear it: read from its PadSource once a
// frame on this thread, it reports the buttons pressed since the last read
// and where the left stick points. What they do depends on the screen: the
// game screen aims and fires with them during play and moves through the
// menus' buttons otherwise; the splash takes A to skip.
class Gamepad : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from GameServices")
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
public:
    enum Button { A, B, Start, Up, Down, Left, Right, Trigger };
    Q_ENUM(Button)

    // `source` must outlive the pad; reading starts at once.
    explicit Gamepad(PadSource& source, QObject* parent = nullptr);

    bool connected() const { return _last.connected; }

    // One read; the timer calls it at the frame rate, tests call it directly.
    void poll();

signals:
    void connectedChanged();
    // A button went down (the trigger: past half way).
    void pressed(Gamepad::Button button);
    // The left stick leans past its dead zone, towards `angle` (radians from
    // +x, y downwards) by `lean` (0 at the dead zone to 1 at the rim). Told
    // on every read where the stick moved.
    void stickMoved(double angle, double lean);

private:
    void reportPresses(const PadReading& now);

    PadSource& _source;
    PadReading _last;
    QTimer _timer;
};
