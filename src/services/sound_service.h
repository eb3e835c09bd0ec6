#pragma once

#include <QObject>

// Sound effects of the game and the mute switch (not stored: every launch
// starts with sound on). One shared instance per process.
class SoundService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY mutedChanged)
public:
    static SoundService& instance();

    bool isMuted() const { return _isMuted; }
    Q_INVOKABLE void toggleMute();

    void playShoot();
    void playPop();
    void playGolden();
    void playBomb();
    void playFreeze();
    void playVictory();

signals:
    void mutedChanged();

private:
    SoundService() = default;
    bool _isMuted = false;
};
