#pragma once

#include <QObject>
#include <QString>

class PreferenceStore;

// Sound effects of the game and the player's sound settings: sound on or off
// and the effects volume, both kept in the progress file once a store is in
// use. One shared instance per process.
class SoundService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isMuted READ isMuted NOTIFY mutedChanged)
    Q_PROPERTY(int effectsVolume READ effectsVolume NOTIFY effectsVolumeChanged)
public:
    static SoundService& instance();

    static constexpr int kMaxVolume = 100;
    static inline const QString kSoundOnKey = QStringLiteral("zephyrix_sound_on");
    static inline const QString kEffectsVolumeKey = QStringLiteral("zephyrix_effects_volume");

    bool isMuted() const { return _isMuted; }
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void setMuted(bool muted);

    // Percent, 0 to kMaxVolume.
    int effectsVolume() const { return _effectsVolume; }
    // Clamps `percent` into 0..kMaxVolume and tells the host at once, so the
    // next effect already plays at the new volume.
    Q_INVOKABLE void setEffectsVolume(int percent);
    // A click at the current volume, for a player trying out a new one;
    // nothing while muted.
    Q_INVOKABLE void playVolumeSample();

    // Takes the settings `store` holds (sound on at full volume for what it
    // lacks or holds out of range), tells the host the volume, and writes every
    // later change to `store`. Null keeps the settings and stops writing them.
    // `store` must stay alive until it is replaced or forgotten.
    void useStore(PreferenceStore* store);
    PreferenceStore* store() const { return _store; }

    void playShoot();
    void playPop();
    void playGolden();
    void playBomb();
    void playFreeze();
    void playVictory();

signals:
    void mutedChanged();
    void effectsVolumeChanged();

private:
    SoundService() = default;
    void applyMuted(bool muted);
    void applyVolume(int percent);

    bool _isMuted = false;
    int _effectsVolume = kMaxVolume;
    PreferenceStore* _store = nullptr;
};
