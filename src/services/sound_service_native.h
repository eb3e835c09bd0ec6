#pragma once

// Fire-and-forget "playSound" requests to the host, one per effect. "pop" and
// "bomb" fall back to the platform click when the host cannot play them.
void playShootSound();
void playPopSound();
void playGoldenSound();
void playBombSound();
void playFreezeSound();
void playVictorySound();
