#pragma once

// Fire-and-forget "playSound" requests to the host, one per effect. "pop" and
// "bomb" fall back to the platform click when the host cannot play them.
void playShootSound();
void playPopSound();
void playGoldenSound();
void playBombSound();
void playFreezeSound();
void playVictorySound();
// Fire-and-forget "setVolume" request: the host plays every later effect at
// `percent` (0 to 100) of full volume.
void sendEffectsVolume(int percent);
