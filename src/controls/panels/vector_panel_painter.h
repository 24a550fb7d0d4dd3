#pragma once

#include <string>

#include "controls/panels/vector_panel.h"
#include "graphics/frames/arrow.h"

namespace tidewell {

inline constexpr TTextFlags kPanelCaptionFlags{TextFlags::NoPrefix, TextFlags::CenterV};

// How far a collapsing panel's tab has grown toward the full width. It gets there early.
constexpr float TabSpread(float collapseLevel) { return std::min(1.0f, 1.4f * collapseLevel); }

struct VectorPanelPose {
  TRect Rect;
  TRect Caption;
  int TextLeft;
  int BorderWidth;  // the glow included
  TQuickBorderStyle BorderStyle;
  TQuickScrollBoxOptions Options;
  TColor BackColor;
  TColor GradientColor;
  TColor CaptionColor;
  TColor ColorBehind;
  float Focus;     // 0..1
  float Collapse;  // 0..1
};

// The layers of a vector panel, from the bottom up.
class VectorPanelPainter {
 public:
  VectorPanelPainter(TDIB& bitmap, const TDispMetrics& metrics, const TVectorPanelLook& look,
                     const VectorPanelPose& pose)
      : bitmap_(bitmap), metrics_(metrics), look_(look), pose_(pose) {}

  void Background(int alpha) const;
  void Border() const;
  void FocusGlow() const;
  void Caption(const TQuickFont& font, const std::wstring& text) const;
  void CollapseArrow(TColor color) const;
  // At the caption's right end; it points up, and turns over and thickens as the panel closes.
  TArrowShape CollapseArrowShape() const;

 private:
  int BorderLines() const { return BorderWidthFromEx(BorderStyleToEx(pose_.BorderStyle)); }
  TColor FrameColor() const;
  void AddTabPath(const TRectD& tab) const;
  void Tab(const TRectD& tab) const;

  TDIB& bitmap_;
  const TDispMetrics& metrics_;
  const TVectorPanelLook& look_;
  VectorPanelPose pose_;
};

}  // namespace tidewell
