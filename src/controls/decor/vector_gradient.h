#pragma once

#include <cstdint>
#include <memory>

#include "controls/base/quick_graphic_control.h"
#include "graphics/fonts/thread_jobs.h"

namespace tidewell {

enum TVectorGradientStyle : std::uint8_t { VG_SpotLight };

// Shines a light from the middle of its top edge on whatever was painted under it. Of its Color
// only the top byte counts: the brightness, in 256ths, at the light's edge. The mouse passes
// through. A large area is lit in strips, on the shared thread bank.
class TVectorGradient : public TQuickGraphicControl {
 public:
  TVectorGradient();
  ~TVectorGradient() override;

  TVectorGradientStyle Style() const { return style_; }
  void SetStyle(TVectorGradientStyle style);

  void Paint() override;

  // Changes show at the next repaint.
  float XOffset = 0;  // of the light, in pixels
  float YOffset = 0;
  float Radius = 1;          // at 1 its edge passes through the bottom corners
  float Aspect = 1;          // stretches it downward
  float Lightness = 0.7f;    // the brightness that it adds at its centre
  float Tension = 1.0f / 3;  // kept for the gradient's owner

 private:
  // These two run on the bank's threads, while the GUI thread waits in Paint().
  void PaintJob(TThreadJobItem* job);
  void PaintStrip(TDIB& bitmap, TRect strip) const;

  std::unique_ptr<ThreadJobs> jobs_;
  TVectorGradientStyle style_ = VG_SpotLight;
};

}  // namespace tidewell
