/*
 * Converts a Patch to and from the fixed record that the host stores. Transfer walks the fields
 * for both directions: EncodeState hands it a Writer and DecodeState a Reader, and each moves its
 * span past the bytes it has handled. Decoding checks length and version before it reads the
 * fields, then converts old delay times and sanitizes the result. Encoding stores the values as
 * they stand.
 */
#include "core/engine/state_record.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numeric>

namespace tidewell {
namespace {

// Word copies integers in native byte order, which is the record's order only on such a machine.
static_assert(std::endian::native == std::endian::little);

constexpr std::int32_t kVersion = 16;
// The pieces in which a bank is written make up its part of the record.
static_assert(std::accumulate(std::begin(kBankWriteSizes), std::end(kBankWriteSizes), 0u) ==
              (kStateSize - 4 * (1 + kParamCount + 2)) / kBankCount);
// The same layout, but delay times count whole ticks.
constexpr std::int32_t kOldestVersion = 15;

// Writer and Reader offer the same three field formats, so that Transfer states the layout once.

struct Writer {
  std::span<std::byte> Rest;

  template <class Value>
  void Word(const Value& value) {
    const auto word = static_cast<std::int32_t>(value);
    std::memcpy(Rest.data(), &word, sizeof word);
    Rest = Rest.subspan(sizeof word);
  }
  void WordSwitch(bool on) { Word(on); }
  void Byte(std::uint8_t value) {
    Rest.front() = std::byte{value};
    Rest = Rest.subspan(1);
  }
  void ByteSwitch(bool on) { Byte(on); }
};

struct Reader {
  std::span<const std::byte> Rest;

  template <class Value>
  void Word(Value& value) {
    std::int32_t word;
    std::memcpy(&word, Rest.data(), sizeof word);
    Rest = Rest.subspan(sizeof word);
    value = static_cast<Value>(word);
  }
  void WordSwitch(bool& on) {
    std::int32_t word;
    Word(word);
    // A negative word reads as off, unlike a byte switch, where any nonzero value is on.
    on = word > 0;
  }
  void Byte(std::uint8_t& value) {
    value = std::to_integer<std::uint8_t>(Rest.front());
    Rest = Rest.subspan(1);
  }
  void ByteSwitch(bool& on) {
    std::uint8_t value;
    Byte(value);
    on = value != 0;
  }
};

// The order and width of these calls are the stored format. They take 4 + 131 * 4 + 8 + 8 * 32 =
// 792 bytes, which the caller's span must hold, since the streams do not check for its end.
void Transfer(auto stream, auto& version, auto& patch) {
  stream.Word(version);
  for (auto& param : patch.Params) stream.Word(param);
  stream.Word(patch.SoloBank);
  stream.WordSwitch(patch.Oversampling);
  for (auto& bank : patch.Banks) {
    stream.Word(bank.InFilter.Type);
    stream.Word(bank.InFilter.Mode);
    stream.Word(bank.FbFilter.Type);
    stream.Word(bank.FbFilter.Mode);
    stream.ByteSwitch(bank.InFilterPost);
    stream.Word(bank.FbMode);
    stream.Word(bank.GrainDivision);
    stream.Word(bank.GrainShape);
    stream.Byte(bank.Enabled);
    stream.Byte(bank.FirstEcho);
    stream.Byte(bank.TempoSync);
  }
}

}  // namespace

StateRecord EncodeState(const Patch& patch) {
  StateRecord record{};
  Transfer(Writer{record}, kVersion, patch);
  return record;
}

bool IsReadableVersion(std::span<const std::byte, kStateVersionSize> version) {
  std::int32_t number;
  std::memcpy(&number, version.data(), sizeof number);
  // Later versions pass too and are read in the present layout.
  return number >= kOldestVersion;
}

std::optional<Patch> DecodeState(std::span<const std::byte> bytes) {
  if (bytes.size() < kStateSize) return std::nullopt;
  std::int32_t version = 0;
  Patch patch;
  if (!IsReadableVersion(bytes.first<kStateVersionSize>())) return std::nullopt;
  Transfer(Reader{bytes}, version, patch);

  if (version == kOldestVersion) {
    for (int bank = 0; bank < kBankCount; ++bank) {
      int& time = patch.Params[ParamIndex(ParamKind::Time, bank)];
      // Clamped before the product so that a wild number cannot overflow it. 144 ticks become
      // 1440, while 1000 become 10000, which Sanitized then cuts to 7680.
      time = InfoOf(ParamKind::Time).Clamp(time) * kTimeUnitsPerTick;
    }
  }
  return Sanitized(patch);
}

}  // namespace tidewell
