// Where a button's glyph comes from, and where it goes.

#include <algorithm>
#include <vector>

#include "controls/buttons/button_painter.h"
#include "controls/buttons/glyph_painter.h"
#include "controls/buttons/quick_btn.h"
#include "core/base/arithmetic.h"

namespace tidewell {
namespace {

constexpr int kBlendableBitCount = 24;

// Offsets from a button's first cell. A state without a cell of its own has 0, the normal one.
struct CellOffsets {
  int Down = 0;
  int Disabled = 0;
  int Hover = 0;
};

// The cells follow the normal one in the order down, disabled, hover, with no gap for one that is
// missing. With down and hover cells, Down is 1, Disabled 0 and Hover 2; with a hover cell only,
// Down borrows its 1. The braces matter, as they evaluate the calls of `take` from left to right.
CellOffsets CellOffsetsFor(TTransBtnOptions options) {
  int last = 0;
  const auto take = [&](TTransBtnOption cell) { return options.Has(cell) ? ++last : 0; };
  CellOffsets cells{take(tbHasDownGlyph), take(tbHasDisabledGlyph), take(tbHasOnOverGlyph)};
  if (cells.Down == 0) cells.Down = cells.Hover;
  return cells;
}

// The glyph goes to the side opposite the one that the alignment names. In content from 0 to 100
// with a spacing of 4, a glyph 16 wide starts at 80 for ttaLeft, at 4 for ttaRight, and at 42 when
// centred, where the spacing plays no part.
int GlyphLeft(const TButtonLook& look, const TRect& content, int width) {
  switch (look.TextAlign) {
    case ttaLeft:
    case ttaBitmapLeft: return content.Right - width - look.Spacing;
    case ttaRight:
    case ttaBitmapRight: return content.Left + look.Spacing;
    default: return content.Left + (content.Width() - width) / 2;
  }
}

int GlyphTop(const TButtonLook& look, const TRect& content, int height) {
  switch (look.TextAlign) {
    case ttaBottomLeft:
    case ttaBottom:
    case ttaBottomRight: return content.Top + look.Spacing;
    case ttaTopLeft:
    case ttaTop:
    case ttaTopRight: return content.Bottom - height - look.Spacing;
    default: return content.Top + (content.Height() - height) / 2;
  }
}

}  // namespace

// Looks one step away only, since glyphOwner_ is already the end of the chain. Once that owner is
// destroyed the weak reference is empty, and the button falls back on its own list or strip. The
// result is null if there is neither.
TDIBmp* TCustomQuickBtn::Strip() const {
  const TCustomQuickBtn& owner = glyphOwner_ ? *glyphOwner_ : *this;
  return owner.bmpList_ ? &owner.bmpList_->Glyph() : owner.ownStrip_.get();
}

TDIBmp& TCustomQuickBtn::OwnStrip() {
  if (!ownStrip_) {
    ownStrip_ = std::make_unique<TDIBmp>();
    ownStrip_->OnChange = [this] {
      // UpdateGlyphLayout leaves early for an empty strip, so without this the old size would
      // outlive the glyph.
      glyphSize_ = {};
      UpdateGlyphLayout();
    };
  }
  return *ownStrip_;
}

TDIBmp& TCustomQuickBtn::Glyph() { return Strip() ? *Strip() : OwnStrip(); }

int TCustomQuickBtn::NumGlyphs() const { return Strip() ? Strip()->GetFrameCount() : 1; }

void TCustomQuickBtn::SetBmpList(TDIBmpList* list) {
  if (Strip()) glyphSize_ = {};
  bmpList_ = list;
  UpdateGlyphLayout();
}

// A chain that bites its tail ends where it would begin to repeat.
void TCustomQuickBtn::ShareSourceGlyph() {
  // If A names B and B names C, A's owner is C; if A and B name each other, A's owner is B. A
  // button that names itself has no owner.
  std::vector<TCustomQuickBtn*> chain{this};
  while (TCustomQuickBtn* next = chain.back()->SourceButton.get()) {
    if (std::ranges::count(chain, next) > 0) break;
    chain.push_back(next);
  }
  glyphOwner_ = chain.size() > 1 ? chain.back() : nullptr;
}

void TCustomQuickBtn::UpdateGlyphLayout() {
  Invalidate();
  TDIBmp* strip = Strip();
  // Also no trim: without a glyph it would shrink the button to 0 × 0 and make it FS_Bitmap early.
  if (!strip || strip->GetEmpty()) return;

  const Weak alive(this);
  const bool blends = fxType_ == FX_Blend || fxType_ == FX_HRasterBlend;
  if (blends && strip->BitCount() < kBlendableBitCount) strip->SetBitCount(kBlendableBitCount);
  if (!alive) return;

  // A frame 16 wide in a strip at 96 dots per inch measures 24 at 144.
  const auto scaled = [&](int size) { return MulDivInt(size, Metrics().PPI, strip->DPI()); };
  glyphSize_ = {scaled(strip->GetFrameWidth()), scaled(strip->GetHeight())};
  if (Style() == FS_Bitmap && options_.Has(tbAutoSize)) {
    SetBoundsKeepAlign(*this, Left(), Top(), glyphSize_.X, glyphSize_.Y);
  }
  if (alive && CanTrimToGlyph()) TrimToGlyph();
}

bool TCustomQuickBtn::CanTrimToGlyph() const {
  // TrimToGlyph clears tbTransparent, so later layouts do not trim the button again.
  return !IsLoading() && options_.Has(tbTransparent) &&
         !options_.HasAny({tbBorder, tbShowPressed}) &&
         (Style() == FS_Bitmap || IsFrameless(Style())) && Caption().empty();
}

// A button that shows nothing but its glyph need not repaint more than that.
void TCustomQuickBtn::TrimToGlyph() {
  const TRect glyph = Intersection(GlyphRect(GetSizeRect()), GetSizeRect());
  // SetStyle sets the transparency from the options, so tbTransparent is cleared before it and the
  // strip's own need is applied after it.
  options_.Clear(tbTransparent);
  SetStyle(FS_Bitmap);
  SetTransparent(Strip()->DrawMode == dmAlphaBlend);  // what lies under a translucent glyph shows
  // The hot rect is moved and frozen before the bounds change. A 16 × 16 glyph centred in a 32 ×
  // 32 button moves the origin by 8, so a hot rect from 0 to 32 becomes -8 to 24 and covers the
  // same place in the parent.
  HotRect = HotRect.Offset(-glyph.Left, -glyph.Top);
  hotRectFrozen_ = true;
  SetBoundsKeepAlign(*this, Left() + glyph.Left, Top() + glyph.Top, glyph.Width(), glyph.Height());
}

TRect TCustomQuickBtn::GlyphRect(const TRect& content) const {
  return TRect::Sized(GlyphLeft(look_, content, glyphSize_.X),
                      GlyphTop(look_, content, glyphSize_.Y), glyphSize_.X, glyphSize_.Y);
}

void TCustomQuickBtn::DrawGlyph(const TRect& rect) {
  TDIBmp* strip = Strip();
  TDIB* bitmap = Canvas().Bitmap();
  if (!strip || strip->GetEmpty() || !bitmap) return;

  // The source's options describe the cells only if both buttons begin at the same one; otherwise
  // this button's own options count.
  const bool sharesCells = glyphOwner_ && glyphOwner_->look_.QVIndex == look_.QVIndex;
  const CellOffsets cells = CellOffsetsFor(sharesCells ? glyphOwner_->options_ : options_);
  const int normal = look_.QVIndex;
  GlyphPainter painter(*strip, *bitmap, rect);

  const bool greyed = !Enabled() && cells.Disabled > 0;
  const int second = normal + (greyed ? cells.Disabled : cells.Down);
  // A greyed button shows its disabled cell in full, wherever the effect stands.
  const int level = greyed ? ButtonFX::kFullLevel : fx_.Level();
  if (fxType_ == FX_Blend) {
    painter.CrossFade(normal, second, level * kFullAlpha / ButtonFX::kFullLevel);
  } else if (fxType_ == FX_HRasterBlend) {
    painter.Sweep(normal, second, static_cast<float>(level) / ButtonFX::kFullLevel);
  } else if (greyed || Down()) {
    painter.Cell(second);
  } else {
    painter.Cell(hovered_ ? normal + cells.Hover : normal);
  }
}

}  // namespace tidewell
