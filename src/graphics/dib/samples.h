/*
 * Does arithmetic on a batch of floats held inside the object, with a vector primitive from
 * IppFunctionTable behind nearly each operation. Operators and functions that answer new samples
 * pass a lambda to the constructor, many of them by way of Through, and the constructor turns a
 * failed status into zeros. The compound operators, Square, LimitTo and RaiseTo change the values
 * in place and do not go through that check.
 */
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <span>

#include "core/ipp/ipp_table.h"

namespace tidewell {

// One number for each pixel of a batch. A formula over Samples reads like the formula for a single
// pixel, while each of its operations is one call of a vector primitive:
//
//   const Samples coverage = Clamp(radius - distance, 0, 1);
class Samples {
 public:
  // The storage is a fixed array, so a longer row has to be worked through in batches of at most
  // this many pixels.
  static constexpr int kCapacity = 256;

  // `fill(values, count)` answers a status. If its primitive is unbound the samples are 0.
  Samples(int count, std::invocable<float*, int> auto fill) : count_(count) {
    // Any status other than ippStsNoErr discards the results, a warning included.
    if (fill(values_.data(), count) != ippStsNoErr) std::fill_n(values_.data(), count, 0.f);
  }
  Samples(const Samples& other) : count_(other.count_) {
    std::copy_n(other.Data(), count_, values_.data());
  }
  Samples& operator=(const Samples&) = delete;

  // Counts up by one per pixel: Ramp(4, 2.5f) holds 2.5, 3.5, 4.5 and 5.5.
  static Samples Ramp(int count, float first) {
    return {count, [=](float* to, int size) {
              return IppFunctionTable.ippsVectorSlope_32f(to, size, first, 1);
            }};
  }
  static Samples CopyOf(const float* values, int count) {
    return {count,
            [=](float* to, int size) { return IppFunctionTable.ippsCopy_32f(values, to, size); }};
  }

  std::span<float> Values() { return std::span(values_).first(count_); }
  const float* Data() const { return values_.data(); }

  // For a step that has no primitive.
  Samples Mapped(auto function) const {
    // Reports success itself, so the constructor keeps the values.
    return {count_, [&](float* to, int size) {
              std::transform(Data(), Data() + size, to, function);
              return ippStsNoErr;
            }};
  }

  void operator+=(float term) { IppFunctionTable.ippsAddC_32f_I(term, values_.data(), count_); }
  // With two operands the left one sets the count, so `terms` must hold at least as many values.
  void operator-=(const Samples& terms) {
    IppFunctionTable.ippsSub_32f_I(terms.Data(), values_.data(), count_);
  }
  void operator*=(float factor) { IppFunctionTable.ippsMulC_32f_I(factor, values_.data(), count_); }
  void operator*=(const Samples& factors) {
    IppFunctionTable.ippsMul_32f_I(factors.Data(), values_.data(), count_);
  }
  void Square() { IppFunctionTable.ippsSqr_32f_I(values_.data(), count_); }
  void LimitTo(float most) {
    IppFunctionTable.ippsThreshold_GT_32f_I(values_.data(), count_, most);
  }
  void RaiseTo(float least) {
    IppFunctionTable.ippsThreshold_LT_32f_I(values_.data(), count_, least);
  }

  friend Samples operator+(const Samples& a, float b) {
    return a.Through(IppFunctionTable.ippsAddC_32f, b);
  }
  friend Samples operator-(const Samples& a, float b) { return a + -b; }
  // The reversed primitive takes the samples from the constant: 1 - 0.25 = 0.75.
  friend Samples operator-(float a, const Samples& b) {
    return b.Through(IppFunctionTable.ippsSubCRev_32f, a);
  }
  friend Samples operator*(const Samples& a, float b) {
    return a.Through(IppFunctionTable.ippsMulC_32f, b);
  }
  // Divides once and multiplies per pixel; `b` must not be 0.
  friend Samples operator/(const Samples& a, float b) { return a * (1 / b); }
  friend Samples operator*(const Samples& a, const Samples& b) {
    return a.Through(IppFunctionTable.ippsMul_32f, b.Data());
  }
  // Subtracts in place on a copy, which leaves `a` unchanged.
  friend Samples operator-(const Samples& a, const Samples& b) {
    Samples difference = a;
    difference -= b;
    return difference;
  }
  // Addition by way of the two operators above: 3 - (2 × -1) = 5.
  friend Samples operator+(const Samples& a, const Samples& b) { return a - b * -1; }

  friend Samples Squared(const Samples& a) { return a.Through(IppFunctionTable.ippsSqr_32f); }
  friend Samples Exp(const Samples& a) { return a.Through(IppFunctionTable.ippsExp_32f_A11); }
  friend Samples Atan(const Samples& a) { return a.Through(IppFunctionTable.ippsAtan_32f_A11); }

  // Eleven bits place an edge well enough only while the roots that matter, up to `reach`, are
  // small.
  friend Samples Sqrt(const Samples& a, float reach) {
    // At a root of 256, eleven good bits leave an error of about 256 / 2048, an eighth; from there
    // on the 21-bit primitive takes over.
    constexpr float kFar = 256;
    return a.Through(reach < kFar ? IppFunctionTable.ippsSqrt_32f_A11
                                  : IppFunctionTable.ippsSqrt_32f_A21);
  }

  friend Samples AtMost(const Samples& a, float most) {
    return {a.count_, [&](float* to, int size) {
              return IppFunctionTable.ippsThreshold_GT_32f(a.Data(), to, size, most);
            }};
  }
  // The lower limit is applied last, so it wins if `least` exceeds `most`.
  friend Samples Clamp(const Samples& a, float least, float most) {
    Samples clamped = AtMost(a, most);
    clamped.RaiseTo(least);
    return clamped;
  }

 private:
  // Fits primitives that take the source, any operands, the destination and the length, in that
  // order. The threshold takes its level last, which is why AtMost makes its own call.
  Samples Through(auto primitive, auto... operand) const {
    return {count_, [&](float* to, int size) { return primitive(Data(), operand..., to, size); }};
  }

  // Entries from `count_` on are left uninitialised.
  alignas(16) std::array<float, kCapacity> values_;
  int count_;
};

}  // namespace tidewell
