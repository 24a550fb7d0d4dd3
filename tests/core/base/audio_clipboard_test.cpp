#include "core/base/audio_clipboard.h"

#include <string_view>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"

namespace tidewell {
namespace {

TEST(AudioClipboard, FormatIsRegisteredUnderItsName) {
  const ScopedValue keep(AudioClipboardFormat, 0u);
  RegisterAudioClipboardFormat();
  ASSERT_NE(AudioClipboardFormat, 0u);

  wchar_t name[64] = {};
  const int length = GetClipboardFormatNameW(AudioClipboardFormat, name, 64);
  EXPECT_EQ(std::wstring_view(name, length), L"Audio clipboard file");
}

}  // namespace
}  // namespace tidewell
