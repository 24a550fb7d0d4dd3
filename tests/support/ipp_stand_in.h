#pragma once

#include <utility>

#include "core/ipp/ipp_table.h"

namespace tidewell {

// Puts a stand-in into one entry of the primitives' table for a scope, or leaves the entry unbound
// with nullptr, and puts the bound function back afterwards.
template <class Entry>
class IppStandIn {
 public:
  IppStandIn(Entry& entry, decltype(Entry::Code) code)
      : entry_(entry), bound_(std::exchange(entry.Code, code)) {}
  IppStandIn(const IppStandIn&) = delete;
  IppStandIn& operator=(const IppStandIn&) = delete;
  ~IppStandIn() { entry_.Code = bound_; }

  // The function that the entry held before.
  decltype(Entry::Code) Bound() const { return bound_; }

 private:
  Entry& entry_;
  decltype(Entry::Code) bound_;
};

}  // namespace tidewell
