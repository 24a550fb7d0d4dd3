#pragma once

// The system will not tell what a library holds or when it allocates. So the spy enters itself in
// the import tables of the built libraries, and watches their calls go by. It also scribbles over
// the memory that they free, which makes a crash of any later use.

#include "core/base/win32.h"

namespace tidewell {

// Applies to those of our libraries that are loaded now, until they are unloaded.
void SpyOnImports();

// Where a module keeps the address of an imported function; none if it does not import it.
void** ImportSlot(HMODULE module, const char* name);

// Calls to the heap, also to free, that the libraries have made on this thread.
int HeapCallsOnThisThread();

// What the libraries have made and not yet given back.
int LiveWindowClasses();
int LiveHooks();
int LiveTimers();

}  // namespace tidewell
