#pragma once

// Loads the primitives library and fills IppFunctionTable from it.

#include "core/base/win32.h"

namespace tidewell {

// True when the library has every function of TIDEWELL_FOR_EACH_IPP_BINDING, or was loaded
// already. Each binding of a function that it lacks is reported to the debugger; a missing library
// is not.
bool LoadIppLibrary();

// Also unbinds the table and the zero fill. BindIppFunction with `unloadOnFail` frees the library
// while the process goes on, and a call through an entry left bound would jump into freed code.
void UnloadIppLibrary();

// Null while the library is not loaded.
HMODULE GetIppModule();

// Looks `name` up as it stands, then under the prefix that retired functions carry.
bool BindIppFunction(FARPROC& entry, const char* name, bool unloadOnFail);

}  // namespace tidewell
