#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class GameState;
class PreferenceStore;

// The pull-back hint for a new player: shown over the play area during active
// play until the player's first shot ever. That shot is remembered in the
// progress file, so the hint never comes back, also after a restart. A player
// whose file already holds a best score has played before and never sees it.
class AimHint : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from a GameScreen")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // Where the launcher stands, in play-area coordinates: the hint starts there.
    Q_PROPERTY(QPointF launcher READ launcher NOTIFY launcherChanged)
public:
    static inline const QString kSeenKey = QStringLiteral("zephyrix_aim_hint_seen");

    // `store` may be null (the hint is then forgotten with the program).
    AimHint(const GameState& state, PreferenceStore* store, QObject* parent = nullptr);

    bool shown() const { return _shown; }
    QPointF launcher() const { return _launcher; }

signals:
    void shownChanged();
    void launcherChanged();

private:
    void follow();

    const GameState& _state;
    PreferenceStore* _store;
    bool _seen = false;
    bool _shown = false;
    QPointF _launcher;
};
