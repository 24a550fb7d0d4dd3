#pragma once

// The way to the one timer that drives every animation. It runs only while a callback is
// registered, so each animation ends by snapping to its target and unregistering itself:
//
//   RegisterAnimCallback(MethodOf<&TKnob::Glow>(this), true);
//
//   void TKnob::Glow() {
//     level_ *= AnimDecayFactor(300);
//     if (level_ < kInvisible) UnregisterAnimCallback(MethodOf<&TKnob::Glow>(this));
//   }

#include "abi/anim_timer.h"

namespace tidewell {

void StartAnimService();
void FreeAnimService();

// The timer, fetched on first use. Null without the font library.
TSharedAnimTimer* AcquireAnimService();

// Registering twice is harmless. With `runNow` a callback that was not yet registered takes its
// first step at once. False when no ticks will follow.
bool RegisterAnimCallback(TAnimCallback callback, bool runNow);

// Both answer whether anything was registered.
bool UnregisterAnimCallback(TAnimCallback callback);
bool RemoveAnimControl(const void* control);

void SetAnimFrameRate(int periodMs);
int AnimTimerPeriod();  // milliseconds

// The frames that the current tick stands for: more than 1 when some were missed.
int AnimElapsedFrames();

// The factor per tick that shrinks a distance to 1 % in this time; 0 for a time below 1.
double AnimDecayFactor(int milliseconds);

// One such tick of a level's way to 1 or to 0. It arrives once it is within `snap`.
float ApproachLevel(float level, bool on, int milliseconds, double snap);

// The share of the remaining distance that a smoothed value covers in a frame; 1 is no smoothing.
float SmoothingCoefficient();

}  // namespace tidewell
