/*
 * Each effect call goes on to the matching host request unless sound is muted; a muted call is
 * dropped, not queued, so unmuting later does not play it.
 */
#include "sound_service.h"

#include "sound_service_native.h"

SoundService& SoundService::instance()
{
    static SoundService* service = new SoundService;  // lives until the process ends
    return *service;
}

void SoundService::playShoot() { if (!_isMuted) playShootSound(); }
void SoundService::playPop() { if (!_isMuted) playPopSound(); }
void SoundService::playGolden() { if (!_isMuted) playGoldenSound(); }
void SoundService::playBomb() { if (!_isMuted) playBombSound(); }
void SoundService::playFreeze() { if (!_isMuted) playFreezeSound(); }
void SoundService::playVictory() { if (!_isMuted) playVictorySound(); }
