#pragma once

// Repeats an action while a button is held. There is one timer for the whole program, so a new
// repeat replaces the old.

#include "abi/method.h"

namespace tidewell {

// `interval` is in milliseconds.
void StartAutoRepeat(int interval, TMethod<> event);

// Each stops the repeat only if the last one started was this event, or any event of this object,
// and tells whether it was.
bool StopAutoRepeat(TMethod<> event);
bool StopAutoRepeatFor(const void* object);

void FreeAutoRepeat();

}  // namespace tidewell
