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

// The record starts with its version. A reader stops after it when this says no, so that whatever
// follows an old record in the host's stream is left unread.
inline constexpr std::size_t kStateVersionSize = 4;
bool IsReadableVersion(std::span<const std::byte, kStateVersionSize> version);

// Nothing for a record that is cut short or too old; otherwise a patch with every value in range.
// Bytes beyond the record are ignored.
std::optional<Patch> DecodeState(std::span<const std::byte> bytes);

}  // namespace tidewell
