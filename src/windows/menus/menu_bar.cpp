#include "windows/menus/menu_bar.h"

#include <utility>

#include "core/base/arithmetic.h"
#include "core/base/color.h"
#include "core/base/scope_guard.h"
#include "graphics/dib/dib.h"
#include "platform/gui/system_colors.h"
#include "windows/menus/menu_look.h"
#include "windows/menus/popup_menu.h"

namespace tidewell {
namespace {

constexpr float kEndPadding = 3;  // what the first and the last entry get on top of their share
constexpr int kFrameShade = -72;
constexpr int kHotShade = -88;

std::wstring BarCaption(std::wstring caption) {
  std::erase(caption, L'&');
  CharUpperBuffW(caption.data(), static_cast<DWORD>(caption.size()));
  return caption;
}

struct VerticalRamp {
  double FromY;
  TRendererColor From;
  double ToY;
  TRendererColor To;
  float Curve = 0;
};

void FillRamp(TDIB& bitmap, const TRect& rect, const VerticalRamp& ramp) {
  TVectorRenderer& renderer = bitmap.GetRenderer();
  renderer.SetLinearGradient(0, ramp.FromY, 0, ramp.ToY, PaintSlot::Fill);
  bitmap.SetRendererGradient(PaintSlot::Fill, ramp.From, ramp.To, ramp.Curve);
  renderer.FillRectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

// A shadow from above, and a tint that deepens toward the menu.
void PaintHotVeil(TDIB& bitmap, const TRect& span) {
  const TColor frame = DefaultMenuLook().FrameColor;
  const TRendererColor clear = ToRenderer(frame).WithAlpha(0);
  const double height = span.Bottom;
  FillRamp(bitmap, span, {0, clear.WithAlpha(0xAF), height / 2, clear, -0.5f});
  FillRamp(bitmap, span, {0, clear.WithAlpha(0x50), height, clear.WithAlpha(0xC8), 0.5f});
  for (const int x : {span.Left, span.Right - 1}) {
    bitmap.FillRectAlpha({x, span.Top, x + 1, span.Bottom}, SolidPixel(frame));
  }
}

// A recess whose sides carry the menu's frame on upward.
void PaintHotRecess(TDIB& bitmap, const TRect& span, TColor color, int line, bool first,
                    bool last) {
  const TQuickMenuProp& look = DefaultMenuLook();
  const TPixelColor fill = SolidPixel(ColorShiftByLuminance(color, kHotShade));
  const TPixelColor frame = SolidPixel(look.FrameColor);
  bitmap.FillRectAlpha(span, fill);
  bitmap.FillRectAlpha({span.Left, 0, span.Right, line}, BlendColors(fill, frame, 128));

  const double height = span.Bottom;
  FillRamp(bitmap, {span.Left, line, span.Left + look.Border, span.Bottom},
           {height, ToRenderer(frame), first ? 0 : -height, ToRenderer(fill)});
  FillRamp(bitmap, {span.Right - look.Border, line, span.Right, span.Bottom},
           {height, ToRenderer(frame), -height, ToRenderer(fill), last ? -0.5f : 0});
  bitmap.FillRectAlpha({span.Left, span.Bottom - line, span.Right, span.Bottom}, frame);
}

}  // namespace

TNewMenu::TNewMenu() {
  ChangeQuickFlags({qfNoFlicker, qfNoCanvasDC});
  ControlStyle.Clear(csDoubleClicks);
  NeedQuickFont();
}

void TNewMenu::SetMirrorMenu(TMenu* menu) {
  mirrorMenu_ = menu;
  entries_.clear();
  hotIndex_ = kNoEntry;  // kept, it could name an entry that is gone
  if (menu) {
    for (TMenuItem* item : menu->Items().Items()) {
      if (item->Visible) entries_.push_back({item, BarCaption(item->Caption), item->IsLine()});
    }
  }
  LayOutEntries();
}

void TNewMenu::SetStyle(TNewMenuStyle style) {
  style_ = style;
  SetTransparent(style == CS_Transparent);
  Invalidate();
}

bool TNewMenu::SetHotIndex(int index) {
  const bool isEntry = index >= 0 && index < Count();
  if (index == hotIndex_ || (isEntry ? entries_[index].IsLine : index != kNoEntry)) return false;
  hotIndex_ = index;
  Invalidate();
  return true;
}

void TNewMenu::Resize() {
  LayOutEntries();
  TQuickCustomControl::Resize();
}

void TNewMenu::LayOutEntries() {
  Invalidate();
  int captions = 0;
  for (Entry& entry : entries_) {
    if (!entry.IsLine) captions += QuickFont().MeasureText(entry.Caption).Width;
    entry.Right = captions;
  }
  for (int index = 0; index < Count(); ++index) {
    entries_[index].Right =
        Round(entries_[index].Right + (Width() - captions) * (index + 1.0) / Count());
  }
  // A lone entry gets no padding: its next-to-last entry would lie before the first.
  if (Count() > 1) {
    entries_.front().Right += Metrics().ScaleRound(kEndPadding);
    entries_[Count() - 2].Right -= Metrics().ScaleRound(kEndPadding);
  }
  for (int index = 1; index < Count(); ++index) entries_[index].Left = entries_[index - 1].Right;
}

void TNewMenu::WndProc(TMessage& message) {
  switch (message.Msg) {
    case kOpenEntry: return RunEntry(static_cast<int>(message.WParam));
    case WM_GETDLGCODE: message.Result = DLGC_WANTARROWS; return;
  }
  const Weak alive(this);
  TQuickCustomControl::WndProc(message);
  if (alive && message.Msg == CM_FONTCHANGED) LayOutEntries();
}

void TNewMenu::MouseDown(const TMouseEvent& event) {
  const Weak alive(this);
  TQuickCustomControl::MouseDown(event);
  if (alive) MouseMove(event);
}

void TNewMenu::MouseMove(const TMouseEvent& event) {
  const Weak alive(this);
  TQuickCustomControl::MouseMove(event);
  if (!alive || !(running_ || MouseCapture())) return;
  if (!running_) Fire(OnPopup, *this);
  if (!alive || event.Pos.X < 0 || event.Pos.X >= Width() || event.Pos.Y >= Height()) return;

  int index = Count() - 1;
  while (index > 0 && entries_[index].Left > event.Pos.X) --index;
  if (index >= 0) SwitchTo(index);
}

void TNewMenu::KeyDown(TKeyEvent& event) {
  if (hotIndex_ == kNoEntry || (event.Key != VK_LEFT && event.Key != VK_RIGHT)) {
    return TQuickCustomControl::KeyDown(event);
  }
  const int direction = std::exchange(event.Key, 0) == VK_LEFT ? -1 : 1;
  for (int steps = 1; steps < Count(); ++steps) {
    if (SwitchTo(WrapIndex(hotIndex_ + steps * direction, Count()))) return;
  }
}

bool TNewMenu::SwitchTo(int index) {
  if (!SetHotIndex(index)) return false;
  const Weak alive(this);
  CloseOpenMenu();
  if (alive && HandleAllocated()) PostMessageW(WindowHandle(), kOpenEntry, index, 0);
  return true;
}

void TNewMenu::RunEntry(int index) {
  if (std::exchange(running_, true)) return;
  SetMenuBar(this);
  const ScopeExit finish([alive = Weak(this)] {
    SetMenuBar(nullptr);
    if (!alive) return;
    alive->running_ = false;
    alive->SetHotIndex(kNoEntry);
    alive->SetMouseCapture(false);  // or each move would click an item without a menu again
  });
  SetHotIndex(index);
  OpenHotMenu();
}

void TNewMenu::OpenHotMenu() {
  auto* menu = dynamic_cast<TQuickPopupMenu*>(MirrorMenu());
  if (!menu || hotIndex_ == kNoEntry || !entries_[hotIndex_].Item) return;
  const Entry& entry = entries_[hotIndex_];
  const int line = Metrics().LineWidth;
  const TPoint at =
      ClientToScreen({entry.Left, menu->PopupAlign == Popup_Top ? line : Height() - line});
  PopupQuickMenu(*menu, at.X, at.Y, this, entry.Item.get());
}

void TNewMenu::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  const TColor color = ColorToRGB(Color());
  const TPixelColor frame = SolidPixel(ColorShiftByLuminance(color, kFrameShade));
  const int line = Metrics().LineWidth;
  if (style_ != CS_Transparent) {
    bitmap->FillFramedRect(ClientRect(), frame, SolidPixel(color), kFullAlpha, line);
  }

  for (int index = 0; index < Count(); ++index) {
    const Entry& entry = entries_[index];
    const TRect span{entry.Left, 0, entry.Right, Height()};
    if (entry.IsLine) {
      const int x = (span.Left + span.Right) / 2;
      bitmap->FillRectAlpha({x, Height() / 3, x + 1, Height() - Height() / 3}, frame);
      continue;
    }
    const bool hot = index == hotIndex_;
    if (hot && style_ == CS_Transparent) {
      PaintHotVeil(*bitmap, span);
    } else if (hot) {
      PaintHotRecess(*bitmap, span, color, line, index == 0, index == Count() - 1);
    }
    bitmap->DrawText(QuickFont(), entry.Caption, span, TextFlags::CenterH | TextFlags::CenterUpper,
                     hot ? SolidPixel(ExtraColor) : QuickFont().GetColorARGB(), kSolidTextOpacity);
  }
}

}  // namespace tidewell
