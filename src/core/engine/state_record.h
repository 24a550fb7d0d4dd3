#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "core/engine/patch.h"

namespace tidewell {

// A patch as the host stores it: a version number and then the fields of Patch in their order,
// little-endian and unpadded. A bank's switches take one byte each, and everything else four.

inline constexpr std::size_t kStateSize = 792;
using StateRecord = std::array<std::byte, kStateSize>;

StateRecord EncodeState(const Patch& patch);

// A host's stream receives the record in the pieces that it has always come in: the version, the
// integers, then per bank its filters, the pre/post switch, the delay mode, the grain, the enabled
// and first-echo switches, and tempo sync.
inline constexpr std::size_t kBankWriteSizes[] = {8, 8, 1, 4, 8, 2, 1};

// Calls write(piece) for each piece of `record`, in order.
void ForEachStateWrite(std::span<const std::byte, kStateSize> record, auto write) {
  const std::size_t headSizes[] = {4, 4 * (kParamCount + 2)};
  std::span<const std::byte> rest = record;
  const auto piece = [&](std::size_t size) {
    write(rest.first(size));
    rest = rest.subspan(size);
  };
  for (const std::size_t size : headSizes) piece(size);
  for (int bank = 0; bank < kBankCount; ++bank) {
    for (const std::size_t size : kBankWriteSizes) piece(size);
  }
}

// The record starts with its version. A reader stops after it when this says no, so that whatever
// follows an old record in the host's stream is left unread.
inline constexpr std::size_t kStateVersionSize = 4;
bool IsReadableVersion(std::span<const std::byte, kStateVersionSize> version);

// Nothing for a record that is cut short or too old; otherwise a patch with every value in range.
// Bytes beyond the record are ignored. A record cut short is refused whole, since it would leave a
// mix of the old settings and the new; a value out of range would index past a table.
std::optional<Patch> DecodeState(std::span<const std::byte> bytes);

}  // namespace tidewell
