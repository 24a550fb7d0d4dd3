#pragma once

#include <memory>
#include <vector>

#include "platform/primitives/renderer/path_renderer.h"

namespace tidewell {

// Transparent pixels with a renderer attached, both of whose paints are opaque white.
class Surface {
 public:
  static constexpr int kSize = 200;  // a full-size shape takes several strips

  Surface() {
    renderer_->Attach(Pixels.data(), kSize, kSize, kSize * sizeof(TPixelColor));
    renderer_->SetFillColor(TRendererColor{0xFFFFFFFF});
    renderer_->SetLineColor(TRendererColor{0xFFFFFFFF});
  }

  TVectorRenderer& operator*() { return *renderer_; }
  TVectorRenderer* operator->() { return renderer_.get(); }
  TPixelColor& At(int x, int y) { return Pixels[y * kSize + x]; }

  double CoveredArea() const {
    double sum = 0;
    for (const TPixelColor pixel : Pixels) sum += pixel.Alpha();
    return sum / 255;
  }

  std::vector<TPixelColor> Pixels = std::vector<TPixelColor>(kSize * kSize);

 private:
  struct Releaser {
    void operator()(TVectorRenderer* renderer) const { renderer->Release(); }
  };
  std::unique_ptr<TVectorRenderer, Releaser> renderer_{AggCreateInstance()};
};

}  // namespace tidewell
