/*
 * Stores values under one key through PrivateRegistry and reads them back through TQuickRegIniFile
 * as integers or strings. SetRaw picks the type and byte count itself, so data can disagree with
 * its type; a read that refuses it returns the default passed in.
 */
#include "core/base/registry.h"

#include <type_traits>

#include <gtest/gtest.h>

#include "support/private_registry.h"

namespace tidewell {
namespace {

constexpr wchar_t kKey[] = LR"(Software\Some\Key)";

TEST(Registry, ReadsIntegersFromNumbersAndFromTexts) {
  const PrivateRegistry registry;
  const auto read = [] { return TQuickRegIniFile().ReadInteger(kKey, L"value", 7); };
  EXPECT_EQ(read(), 7);

  registry.Set(kKey, L"value", -3);
  EXPECT_EQ(read(), -3);

  // A leading $ or 0x means hexadecimal, and 0xFFFFFFFF fills all 32 bits, hence -1. Text that is
  // not a number to its end gives the default 7, not a partial result such as 12.
  const std::pair<const wchar_t*, int> texts[] = {
      {L"144", 144}, {L"-5", -5}, {L"$FF", 255}, {L"0xFFFFFFFF", -1},
      {L"", 7},      {L"12x", 7}, {L"$", 7},     {L"99999999999", 7}};
  for (const auto& [text, number] : texts) {
    registry.Set(kKey, L"value", text);
    EXPECT_EQ(read(), number) << text;
  }

  const std::int64_t wide = 1;
  registry.SetRaw(kKey, L"value", REG_QWORD, &wide, sizeof wide);
  EXPECT_EQ(read(), 7);
  registry.SetRaw(kKey, L"value", REG_DWORD, &wide, 2);
  EXPECT_EQ(read(), 7);
}

TEST(Registry, ReadsMalformedTextsSafely) {
  const PrivateRegistry registry;
  const struct {
    DWORD Type;
    std::size_t Size;
    const wchar_t* Expected;
  } cases[] = {{REG_SZ, 6, L"abc"},     {REG_SZ, 5, L"ab"},       {REG_SZ, 0, L""},
               {REG_SZ, 12, L"abcd"},   {REG_BINARY, 8, L"none"}, {REG_DWORD, 4, L"none"},
               {REG_EXPAND_SZ, 2, L"a"}};
  // Sizes are in bytes, two to a wchar_t: 6 bytes are abc without a terminator, 5 are ab and half
  // a character that is dropped, and 12 include the inner null, where the text ends.
  for (const auto& [type, size, expected] : cases) {
    registry.SetRaw(kKey, L"value", type, L"abcd\0e", size);
    EXPECT_EQ(TQuickRegIniFile().ReadString(kKey, L"value", L"none"), expected) << size;
  }
}

// The reader of the shared settings is the registry's INI reader, on the current user's root unless
// told otherwise.
TEST(Registry, TheSettingsReaderIsTheIniReader) {
  static_assert(std::is_base_of_v<TRegIniFile, TQuickRegIniFile>);
  const PrivateRegistry registry;
  registry.Set(kKey, L"value", L"text");
  const TQuickRegIniFile settings;
  const TRegIniFile& reader = settings;
  EXPECT_EQ(reader.ReadString(kKey, L"value"), L"text");
  EXPECT_EQ(TQuickRegIniFile(HKEY_LOCAL_MACHINE).ReadString(kKey, L"value", L"none"), L"none");
}

}  // namespace
}  // namespace tidewell
