#pragma once

#include <cstdint>

#include "windows/forms/vector_form.h"

namespace tidewell {

// One flat colour under what OnPaint draws, and one opacity for all of it. Under desktop
// composition that is real translucency; without it, the form only darkens.
class TBaseGlassForm : public TChildVectorForm {
 public:
  static constexpr std::uint8_t kFullOpacity = 255;

  std::uint8_t Opacity() const { return opacity_; }
  float OpacityFactor() const { return opacity_ * (1.0f / kFullOpacity); }
  void SetOpacity(std::uint8_t opacity);

  void Paint() override;

 protected:
  bool SupportsGlass() const override { return true; }

 private:
  std::uint8_t opacity_ = kFullOpacity;
};

}  // namespace tidewell
