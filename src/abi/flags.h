#pragma once

#include <initializer_list>
#include <type_traits>

namespace tidewell {

// A set of the members of `Enum`, each of which is a bit mask. It has the size and layout of the
// enumeration's integer, so it can stand for a flag word in a binary interface.
//
//   Flags<TWheelOption> options{wwPause, wwSmoothing};
//   if (options.Has(wwPause)) ...
template <class Enum>
class Flags {
 public:
  using Word = std::underlying_type_t<Enum>;

  constexpr Flags() = default;
  constexpr Flags(Enum flag) : bits_(static_cast<Word>(flag)) {}
  constexpr Flags(std::initializer_list<Enum> flags) {
    for (const Enum flag : flags) bits_ |= static_cast<Word>(flag);
  }
  static constexpr Flags FromBits(Word bits) { return static_cast<Enum>(bits); }

  constexpr Word Bits() const { return bits_; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr bool Has(Flags all) const { return (bits_ & all.bits_) == all.bits_; }
  constexpr bool HasAny(Flags any) const { return (bits_ & any.bits_) != 0; }

  constexpr Flags With(Flags flags, bool on = true) const {
    return FromBits(static_cast<Word>(on ? bits_ | flags.bits_ : bits_ & ~flags.bits_));
  }
  constexpr Flags Without(Flags flags) const { return With(flags, false); }
  constexpr void Set(Flags flags, bool on = true) { *this = With(flags, on); }
  constexpr void Clear(Flags flags) { *this = Without(flags); }

  friend constexpr Flags operator|(Flags a, Flags b) { return a.With(b); }
  friend constexpr Flags operator&(Flags a, Flags b) { return FromBits(a.bits_ & b.bits_); }
  friend constexpr bool operator==(Flags, Flags) = default;

 private:
  Word bits_ = 0;
};

}  // namespace tidewell
