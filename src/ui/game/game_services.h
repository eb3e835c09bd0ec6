#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class Gamepad;
class PadSource;
class PreferenceStore;
class QJSEngine;
class QQmlEngine;

// What the program hands to the screens of one engine: where the player's
// progress is kept, and a way for the desktop to speak to the player in the
// game's message bar. The program (or a test) makes one as a child of the
// engine before it loads the screens, and each screen finds it through the
// engine that made the screen. While it lives, the sound settings are read
// from and kept in its progress file.
class GameServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Every launcher's emoji, for the screens to cache their glyphs early.
    Q_PROPERTY(QString launcherEmoji READ launcherEmoji CONSTANT)
    // The game controller, or null when the program reads none.
    Q_PROPERTY(Gamepad* gamepad READ gamepad CONSTANT)
    // The player's wish for less motion: the hearts do not shake, the
    // splash's glow stands still and the aiming hint plays once. Kept in the
    // progress file; the rules do not change.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
public:
    // `store` may be null: the game then keeps nothing between starts.
    GameServices(PreferenceStore* store, QQmlEngine* engine);
    ~GameServices() override;

    // The services handed to `engine`, or an empty set (nothing is kept) when
    // none were.
    static GameServices* of(QQmlEngine* engine);
    static GameServices* create(QQmlEngine* engine, QJSEngine*);

    PreferenceStore* preferenceStore() const { return _store; }
    static QString launcherEmoji();

    // Reads a game controller from `source` (which must outlive these
    // services); called before the screens load.
    void usePadSource(PadSource& source);
    Gamepad* gamepad() const { return _gamepad; }

    static inline const QString kReduceMotionKey = QStringLiteral("zephyrix_reduce_motion");
    bool reduceMotion() const { return _reduceMotion; }
    void setReduceMotion(bool reduce);

public slots:
    // Shows `text` in the message bar of every game page of this engine (a
    // share confirmed by the host, or a note about the progress file). A
    // message sent before any page listens (at start, behind the splash)
    // waits for the first page and is shown once it is there.
    void showPlayerMessage(const QString& text);

signals:
    void playerMessageRequested(const QString& text);
    void reduceMotionChanged();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    void releaseWaitingMessages();

    PreferenceStore* _store;
    QStringList _waitingMessages;
    Gamepad* _gamepad = nullptr;
    bool _reduceMotion = false;
};
