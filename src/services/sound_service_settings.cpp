/*
 * Changes the mute state and the volume and keeps the other sides in step: listeners through the
 * change signals, the store and, for the volume, the host. A setter ignores a value already in
 * force; otherwise it applies the value first and then writes it. Loading from a store uses the
 * same apply steps but writes nothing back.
 */
#include "sound_service.h"

#include "native_actions.h"
#include "preference_store.h"
#include "sound_service_native.h"

#include <algorithm>

void SoundService::toggleMute()
{
    setMuted(!_isMuted);
}

void SoundService::setMuted(bool muted)
{
    if (muted == _isMuted)
        return;
    applyMuted(muted);
    if (_store)
        _store->setInt(kSoundOnKey, muted ? 0 : 1);
}

void SoundService::setEffectsVolume(int percent)
{
    percent = std::clamp(percent, 0, kMaxVolume);
    if (percent == _effectsVolume)
        return;
    applyVolume(percent);
    sendEffectsVolume(percent);
    if (_store)
        _store->setInt(kEffectsVolumeKey, percent);
}

void SoundService::playVolumeSample()
{
    if (!_isMuted)
        playPlatformClickSound();
}

void SoundService::useStore(PreferenceStore* store)
{
    _store = store;
    if (!store)
        return;
    const qint64 soundOn = store->getInt(kSoundOnKey).value_or(1);
    const qint64 volume = store->getInt(kEffectsVolumeKey).value_or(kMaxVolume);
    applyMuted(soundOn == 0);
    // The range is checked on the 64-bit value before it is narrowed: a stored 4294967346 gives
    // 100, where the cast alone would give 50.
    applyVolume(volume >= 0 && volume <= kMaxVolume ? int(volume) : kMaxVolume);
    // The host may have heard another volume before this store was read.
    sendEffectsVolume(_effectsVolume);
}

void SoundService::applyMuted(bool muted)
{
    if (muted == _isMuted)
        return;
    _isMuted = muted;
    emit mutedChanged();
}

void SoundService::applyVolume(int percent)
{
    if (percent == _effectsVolume)
        return;
    _effectsVolume = percent;
    emit effectsVolumeChanged();
}
