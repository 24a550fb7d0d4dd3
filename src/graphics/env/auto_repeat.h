#pragma once

// Repeats an action while a button is held. There is one timer for the whole program, so a new
// repeat replaces the old.

#include "abi/method.h"

namespace tidewell {

class TQuickTimer;

// `interval` is in milliseconds.
void StartAutoRepeat(int interval, TMethod<> event);

// Each stops the repeat only if the last one started was this event, or any event of this object,
// and tells whether it was.
bool StopAutoRepeat(TMethod<> event);
bool StopAutoRepeatFor(const void* object);

// Null while nothing repeats. Tests step it instead of sleeping.
TQuickTimer* RunningAutoRepeat();

void FreeAutoRepeat();

}  // namespace tidewell
