#pragma once

#include "core/base/win32.h"

namespace tidewell {

// The clipboard format for audio files. Windows keeps a registered format, so it is never released.
inline constinit UINT AudioClipboardFormat = 0;

inline void RegisterAudioClipboardFormat() {
  AudioClipboardFormat = RegisterClipboardFormatW(L"Audio clipboard file");
}

}  // namespace tidewell
