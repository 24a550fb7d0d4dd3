// Plays a host that was built without our headers: it goes by table positions and byte offsets.

#include <array>
#include <bit>
#include <cstring>

#include <gtest/gtest.h>

#include "support/loaded_plugin.h"

namespace tidewell {
namespace {

using std::int64_t;

// Copies the bytes out instead of casting the address, because some offsets do not suit their
// type: the text pointer at byte 12 of the info record is not aligned to eight.
template <class T>
T FieldAt(const void* object, std::size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const char*>(object) + offset, sizeof value);
  return value;
}

// An object begins with the address of its table, whose entries are eight bytes wide, so position
// 3 is read at byte 24. Argument types are deduced from the call, which is why wide values are
// spelled out, as in int64_t{48000}.
template <class Result = void, class... Args>
Result CallAt(void* object, int position, Args... args) {
  using Operation = Result (*)(void*, Args...);
  return FieldAt<Operation>(FieldAt<void*>(object, 0), position * sizeof(void*))(object, args...);
}

// Any position but those that the plug-in may call is empty.
struct RawHost {
  static int64_t Message(RawHost* self, int64_t tag, int id, int64_t index, int64_t value) {
    self->Messages.push_back({tag, id, index, value});
    return 0;
  }
  static void Hint(RawHost* self, int64_t tag, const char* text) { self->LastHint = {tag, text}; }
  // Deepest outlasts the unlocking, so a test can tell afterwards that the lock was held.
  static void Lock(RawHost* self) { self->Deepest = std::max(self->Deepest, ++self->Depth); }
  static void Unlock(RawHost* self) { EXPECT_GE(--self->Depth, 0); }

  RawHost() {
    Table[0] = reinterpret_cast<void*>(Message);
    Table[2] = reinterpret_cast<void*>(Hint);
    Table[7] = reinterpret_cast<void*>(Lock);
    Table[8] = reinterpret_cast<void*>(Unlock);
  }

  // Must stay the first field: the plug-in takes the address of this struct for an object and
  // finds its table at offset 0.
  void** TablePointer = Table;
  int64_t Unused = -1;
  HWND Window = nullptr;

  void* Table[9]{};
  std::vector<FakeHost::Message> Messages;
  FakeHost::Hint LastHint;
  int Depth = 0;
  int Deepest = 0;
};

class BinaryInterface : public testing::Test {
 protected:
  static constexpr int64_t kTag = -0x1122334455667788;

  // Members are destroyed after this body, so the object is released while its library is still
  // loaded and its host can still answer.
  ~BinaryInterface() override { CallAt(plug, 0); }

  const PluginLibrary library;
  RawHost host;
  void* const plug = library.Create(reinterpret_cast<TPlugHost*>(&host), kTag);
};

TEST_F(BinaryInterface, ExportsOnlyTheFactory) {
  const auto* const base = reinterpret_cast<const char*>(library.Module());
  const auto headers = FieldAt<IMAGE_NT_HEADERS>(base, FieldAt<IMAGE_DOS_HEADER>(base, 0).e_lfanew);
  const auto exports = FieldAt<IMAGE_EXPORT_DIRECTORY>(
      base, headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress);
  EXPECT_EQ(exports.NumberOfFunctions, 1u);
  // AddressOfNames leads to an array of offsets, so one more read comes before the name itself.
  EXPECT_STREQ(base + FieldAt<DWORD>(base, exports.AddressOfNames), "CreatePlugInstance");
}

TEST_F(BinaryInterface, ANewObjectHasItsFieldsInPlaceAndHasGreetedTheHost) {
  EXPECT_EQ(FieldAt<int64_t>(plug, 8), kTag);
  EXPECT_EQ(FieldAt<HWND>(plug, 24), nullptr);
  EXPECT_EQ(FieldAt<void*>(plug, 168), &host);

  const auto* const info = FieldAt<const char*>(plug, 16);
  EXPECT_EQ(FieldAt<int>(info, 0), 1);
  // The record is packed: an int fills bytes 0 to 3 and this pointer follows at 4, without
  // padding.
  EXPECT_STREQ(FieldAt<const char*>(info, 4), "Nolvo tidewell");
  EXPECT_STREQ(FieldAt<const char*>(info, 12), "Tidewell");
  EXPECT_EQ(FieldAt<int>(info, 20), 0x00400000);
  EXPECT_EQ(FieldAt<int>(info, 24), 131);
  EXPECT_EQ(std::string(info + 28, 132), std::string(132, '\0'));

  const std::vector<FakeHost::Message> greeting{
      {kTag, 13}, {kTag, 46}, {kTag, 71}, {kTag, 29}, {kTag, 33, 0, 1}};
  EXPECT_EQ(host.Messages, greeting);
}

TEST_F(BinaryInterface, EachOperationAnswersAtItsPosition) {
  // Creation may have locked too, so only what the next call does is measured.
  host.Deepest = 0;
  EXPECT_EQ(CallAt<int64_t>(plug, 1, 4, 0, int64_t{48000}), 0);
  EXPECT_GE(host.Deepest, 1);
  EXPECT_EQ(host.Depth, 0);
  EXPECT_EQ(CallAt<int64_t>(plug, 1, 3, 0, int64_t{24000}), 0);
  CallAt(plug, 2);

  FakeStream stream;
  CallAt(plug, 3, static_cast<IStream*>(&stream), 2);
  EXPECT_EQ(stream.Bytes.size(), 792u);

  char name[48];
  CallAt(plug, 4, 0, 1, 0, +name);
  EXPECT_STREQ(name, "Wet");

  // Three steps at 120 beats a minute are 18000 frames.
  EXPECT_EQ(CallAt<int>(plug, 5, 0, std::bit_cast<int>(120.0f)), 0);
  EXPECT_EQ(CallAt<int>(plug, 6, 0, 32768, 0x20 | 4 | 1), 64);
  EXPECT_EQ(host.LastHint, FakeHost::Hint(kTag, "50%"));

  // The bank's gains rise from nothing in a glide across the whole first block, at its input and
  // its output alike, so the echo of frame 4000 at frame 22000 is 0.5 × 4000/24000 × 22000/24000.
  std::vector<std::array<float, 2>> sound(24000);
  // The echo comes 18000 frames later, at 22000, which is still inside the block of 24000. Only
  // the left side sounds, so a right side of 0 there shows that the echo does not cross over.
  sound[4000] = {1, 0};
  CallAt(plug, 7, sound.data(), sound.data(), 24000);
  EXPECT_NEAR(sound[4000][0], 0.2316625, 1e-6);
  EXPECT_NEAR(sound[22000][0], 0.5 * 4000 / 24000 * 22000 / 24000, 1e-6);
  EXPECT_EQ(sound[22000][1], 0);

  // Reserved positions have nothing to answer, but a call to them must return.
  for (int reserved = 8; reserved < 20; ++reserved) CallAt(plug, reserved);
}

}  // namespace
}  // namespace tidewell
