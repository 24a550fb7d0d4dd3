#include <utility>

#include "graphics/dib/dib.h"

namespace tidewell {

void TDIB::FreeRenderer() {
  if (renderer_) std::exchange(renderer_, nullptr)->Release();
}

void TDIB::BindRendererBuffer() {
  if (!renderer_) return;
  renderer_->Attach(bitCount_ == 32 ? FirstPixel() : nullptr, width_, height_,
                    static_cast<int>(stride_));
}

void TDIB::SyncRendererOrigin() {
  if (!renderer_) return;
  renderer_->ResetTransform();
  renderer_->Translate(origin_.X, origin_.Y);
}

void TDIB::SyncRendererClip() {
  if (!renderer_) return;
  const TRect box = DrawableRect().Offset(origin_.X, origin_.Y);
  renderer_->SetClipBox(box.Left, box.Top, box.Right, box.Bottom);
}

}  // namespace tidewell
