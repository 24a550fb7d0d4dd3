#include "windows/menus/menu_window.h"

#include <algorithm>
#include <utility>

#include "controls/base/animation.h"
#include "controls/base/scrolling.h"
#include "core/base/color.h"
#include "core/base/scope_guard.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/dib/dibmp.h"
#include "graphics/env/gui_settings.h"
#include "graphics/env/windows_helpers.h"
#include "platform/gui/application.h"
#include "windows/menus/menu_bar.h"
#include "windows/menus/menu_tracker.h"

namespace tidewell {
namespace {

constexpr TRect kWorkAreaMargins{1, 1, 1, 12};
constexpr int kScrollBarHeight = 17;
constexpr int kScrollArrowWidth = 23;
constexpr int kScrollLine = 50;
constexpr int kLongestKnob = 128;

constinit Weak<TQuickPopupMenuWindow> lastWindow;

// An odd size has a middle pixel.
int ScaledOdd(int size, float scale) { return Round(size * scale) | 1; }

TRect WorkAreaAt(TPoint point) {
  MONITORINFO monitor{.cbSize = sizeof monitor};
  const bool found =
      GetMonitorInfoW(MonitorFromPoint(ToWin32(point), MONITOR_DEFAULTTONULL), &monitor);
  return found ? FromWin32(monitor.rcWork) : Screen().WorkAreaRect();
}

// Where a menu's windows may lie.
TRect RoomFor(const TQuickPopupMenu& menu, TPopupAlign side, int border) {
  const TRect area = WorkAreaAt(menu.PopupPoint + TPoint{border, border});
  TRect room{area.Left + kWorkAreaMargins.Left, area.Top + kWorkAreaMargins.Top,
             area.Right - kWorkAreaMargins.Right,
             area.Bottom - kWorkAreaMargins.Bottom - 2 * border};
  if (const auto* bar = dynamic_cast<const TNewMenu*>(menu.PopupComponent.get())) {
    room.Bottom -= bar->Height();
    if (side != Popup_Top) room = room.Offset(0, bar->Height());
  }
  return room;
}

// What is too large for the room keeps its top left corner in it.
TRect MovedInto(const TRect& room, const TRect& rect) {
  return TRect::Sized(std::max(room.Left, std::min(rect.Left, room.Right - rect.Width())),
                      std::max(room.Top, std::min(rect.Top, room.Bottom - rect.Height())),
                      rect.Width(), rect.Height());
}

}  // namespace

TQuickPopupMenuWindow* LastMenuWindow() { return lastWindow.get(); }

TQuickPopupMenuWindow::TQuickPopupMenuWindow(MenuTracker& tracker, TMenuItem& parentItem, int level)
    : tracker_(&tracker),
      parentItem_(&parentItem),
      level_(level),
      scrollBar_(AddControl<TNumBar>()),
      slide_(FancyAnimations >= 3 ? 1 : 0) {
  SetBorderStyle(TFormBorderStyle::None);
  SetFormStyle(fsStayOnTop);
  SetTabletOptions(toTouchUIForceOff);
  ControlStyle.Clear(csCaptureMouse);
  SheetOfGlass = true;
  AssignDispMetrics(*this, PopupDispMetrics);
  SetUpScrollBar();
}

TQuickPopupMenuWindow::~TQuickPopupMenuWindow() {
  RemoveAnimControl(this);
  TearDown();
}

void TQuickPopupMenuWindow::SetUpScrollBar() {
  scrollBar_.Hide();
  scrollBar_.SetOptions({nbInteger, nbElastic, nbAutoElastic, nbSlideKnob, nbUpdateOnChange,
                         nbPaint_Arrows, nbPaint_Handle});
  scrollBar_.SetBtnStyle(FS_VectorTransparent);
  scrollBar_.SetStyle(ssSimpleOpaque);
  scrollBar_.QuickFont().SetName(L"P_Normal");
  scrollBar_.SetTabletOptions({toTouchUIForceOff, toFlickFallbackKeys});
  scrollBar_.SetLineSize(kScrollLine);
  scrollBar_.SetPageSize(4 * kScrollLine);
  scrollBar_.SetSmoothingTime(350);
  scrollBar_.SetInertiaTime(1500);
  scrollBar_.MoveSpeed = 32;
  scrollBar_.OnChange = [this](TComponent&) { ScrollBarChange(); };
  scrollBar_.OnSetKnobWidth = [this](TComponent&, int& knobWidth) {
    ScrollBarSetKnobWidth(knobWidth);
  };
}

void TQuickPopupMenuWindow::ScrollBarSetKnobWidth(int& knobWidth) const {
  knobWidth = std::min(scrollBar_.Width() / 4 + 2, kLongestKnob);
}

void TQuickPopupMenuWindow::CreateParams(TCreateParams& params) {
  TBaseGlassForm::CreateParams(params);
  if (Application().MainForm) return;
  params.Style = WS_POPUP;
  params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
}

void TQuickPopupMenuWindow::WndProc(TMessage& message) {
  if (message.Msg == WM_MOUSEACTIVATE) {
    message.Result = MA_NOACTIVATE;
  } else if (message.Msg == WM_NCHITTEST && IsFadingCopy()) {
    // WS_EX_TRANSPARENT alone lets the copy still catch the clicks meant for the window below.
    message.Result = HTTRANSPARENT;
  } else {
    if (message.Msg == CM_RELEASE && HandleAllocated()) RemovePendingMouseMove(WindowHandle());
    TBaseGlassForm::WndProc(message);
  }
}

// The window that an item is being dragged from is only hidden.
void TQuickPopupMenuWindow::CloseMenuWindow() {
  const bool dragSource = tracker_ && tracker_->Menu().DragSourceWindow() == this;
  tracker_ = nullptr;
  if (IsFadingCopy()) return;
  animating_ = false;
  RemoveAnimControl(this);
  scrollBar_.SetMouseCapture(false);
  if (!dragSource) Release();
  Hide();
}

void TQuickPopupMenuWindow::LayoutMenuWindow(int x, int y, TPopupAlignment alignment) {
  if (!tracker_ || !parentItem_) return;
  const TQuickPopupOptions options = tracker_->Options();
  const TPopupAlign side = tracker_->Side();
  const TRect room = RoomFor(tracker_->Menu(), side, Look.Border);
  if (!MeasureItems(options)) return;

  // The scroll bar lies over the last row of pixels above it.
  const int barHeight = ScaledOdd(kScrollBarHeight, Look.Scale);
  layout_.Arrange(Look, room.Height() - (barHeight - 1));
  const int frameWidth = 2 * Look.Border + Look.Margins.Left + Look.Margins.Right;
  const int width = options.Has(poSingleColumn) ? layout_.WidestColumn() + frameWidth
                                                : std::min(layout_.Width, room.Width());
  const bool scrolls = layout_.Columns.size() > 1 && width < layout_.Width;
  const int height = layout_.Height + (scrolls ? barHeight - 1 : 0);

  if (level_ == 0 && side == Popup_Left) x -= width;
  if (level_ == 0 && side == Popup_Top) y -= height;
  if (alignment == paRight) x += 1 - width;
  if (alignment == paCenter) x -= width / 2;
  SetColor(Look.Background);
  SetBoundsRect(MovedInto(room, TRect::Sized(x, y, width, height)));
  scrollBar_.SetBounds(Look.Border, height - Look.Border - barHeight, width - 2 * Look.Border,
                       barHeight);
  OfferScrolling(scrolls ? layout_.Width - width : 0);

  highlighted_ = nullptr;
  HighlightItem(layout_.InitialItem(), true, false);
}

// False when a handler has closed the window.
bool TQuickPopupMenuWindow::MeasureItems(TQuickPopupOptions options) {
  const Weak alive(this);
  Look.IconColumn = 0;
  layout_ = MenuLayout(*parentItem_, Look, options, level_);
  for (MenuRow& row : layout_.Rows) {
    if (!row.Shown || !row.Item) continue;
    const TextSize size = MeasureMenuItem(*row.Item);
    if (!alive || !tracker_) return false;
    row.Rect = {0, 0, size.Width, size.Height};
  }
  return true;
}

TextSize TQuickPopupMenuWindow::MeasureMenuItem(TMenuItem& item) {
  lastWindow = this;
  const Weak alive(this);
  currentItem_ = &item;
  TextSize size = layout_.Measure(item, Look);
  Fire(item.OnMeasureItem, item, Canvas(), size.Width, size.Height);
  if (alive) currentItem_ = nullptr;
  return size;
}

void TQuickPopupMenuWindow::OfferScrolling(int range) {
  scrollBar_.SetVisible(range > 0);
  Touch.InteractiveGestures = {};
  Touch.InteractiveGestureOptions = {};
  if (range <= 0) return;

  Touch.InteractiveGestures = igPan;
  Touch.InteractiveGestureOptions = igoPanSingleFingerHorizontal;
  scrollBar_.SetColor(BlendColors(Look.SeparatorColor, Look.Background, 128));
  scrollBar_.QuickFont().SetColor(Look.Highlight);
  scrollBar_.SetArrowsWidth(ScaledOdd(kScrollArrowWidth, Look.Scale));
  scrollBar_.SetRange(0, range);
}

TRect TQuickPopupMenuWindow::InnerRect() const {
  TRect inner = ClientRect().Inflated(-Look.Border, -Look.Border);
  if (scrollBar_.Visible()) inner.Bottom -= scrollBar_.Height();
  return inner;
}

TMenuItem* TQuickPopupMenuWindow::ItemAt(TPoint clientPos) const {
  const TRect inner = InnerRect();
  if (clientPos.X < inner.Left || clientPos.X >= inner.Right || clientPos.Y < inner.Top) {
    return nullptr;
  }
  return layout_.ItemAt({clientPos.X + scrollX_, clientPos.Y}, Look);
}

TRect TQuickPopupMenuWindow::ItemRect(const TMenuItem* item) const {
  const int index = layout_.IndexOf(item);
  return index < 0 ? TRect{} : layout_.Rows[index].Rect.Offset(-scrollX_, 0);
}

TRect TQuickPopupMenuWindow::ItemScreenRect(const TMenuItem* item) const {
  return ItemRect(item).Offset(Left(), Top());
}

void TQuickPopupMenuWindow::InvalidateItem(const TMenuItem* item) {
  const RECT area = ToWin32(ItemRect(item));
  if (HandleAllocated()) InvalidateRect(WindowHandle(), &area, FALSE);
}

void TQuickPopupMenuWindow::HighlightItem(TMenuItem* item, bool scrollIntoView, bool notify) {
  const Weak alive(this);
  if (highlighted_ != item) {
    MenuTracker::ForgetDragStart();
    for (const TMenuItem* changed : {std::exchange(highlighted_, item).get(), item}) {
      StartHoverAnim(changed);
      InvalidateItem(changed);
    }
    if (item && scrollIntoView && scrollBar_.Visible()) {
      ScrollIntoView(ItemRect(item).Offset(scrollX_, 0));
    }
    if (alive && tracker_ && notify) tracker_->SetHotWindow(*this);
    if (alive) Update();
    if (alive && tracker_) {
      TQuickPopupMenu& menu = tracker_->Menu();
      Fire(menu.OnSelectItem, menu, Highlighted());
    }
  }
  if (alive) ShowItemHint();
}

void TQuickPopupMenuWindow::ShowItemHint() {
  if (!highlighted_ || highlighted_->Hint == Hint) return;
  Hint = GetLongHint(highlighted_->Hint);
  if (!Visible() || !tracker_) return;
  Application().FHintControl = dynamic_cast<TControl*>(tracker_->Menu().PopupComponent.get());
  Application().SetHint(Hint);
}

// An item to the left comes in at its left edge shifted by a margin; one to the right comes in
// with twice the margin to spare on its right.
void TQuickPopupMenuWindow::ScrollIntoView(const TRect& unscrolled) {
  const int leftPosition = unscrolled.Left + Look.Margins.Left - Look.Border;
  const int reach = unscrolled.Right + 2 * Look.Margins.Left - Look.Border;
  const int view = ClientWidth() - 2 * Look.Border;
  if (scrollX_ >= leftPosition) {
    scrollBar_.ChangePosition(leftPosition, false, {});
  } else if (reach >= view + scrollX_) {
    scrollBar_.ChangePosition(reach - view, false, {});
  } else {
    return;
  }
  ScrollBarChange();
}

void TQuickPopupMenuWindow::ScrollBarChange() {
  const Weak alive(this);
  if (tracker_) tracker_->CloseDeeperWindows(*this);
  if (!alive) return;
  const int before = std::exchange(scrollX_, scrollBar_.GetShownIntPosition());
  ScrollQuickWindow(*this, InnerRect(), before - scrollX_, 0, ScrollFlag::KeepPending);
}

bool TQuickPopupMenuWindow::FormGesture(const TGestureEvent& event) {
  if (event.Gesture != igPan) return false;
  if (event.Begins) {
    panStart_ = scrollBar_.Position() + event.Pos.X;
  } else {
    scrollBar_.ChangePosition(panStart_ - event.Pos.X, true,
                              kDragMove.With(ScrollMove::Release, event.Inertia));
  }
  return true;
}

void TQuickPopupMenuWindow::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap) return;
  if (IsFadingCopy()) {
    flashImage_->CopyRectTo(*bitmap, flashRect_.Left, flashRect_.Top, flashImage_->GetBounds());
    return bitmap->MultiplyOpacity(flashRect_, OpacityFactor());
  }

  const Weak alive(this);
  TRect inner = InnerRect();
  if (scrollBar_.Visible()) ++inner.Bottom;
  PaintMenuFrame(*bitmap, Look, layout_, GetSizeRect(), inner, scrollX_);
  {
    const ScopedClip clip(*bitmap, inner);
    for (const MenuRow& row : layout_.Rows) {
      const TRect rect = row.Rect.Offset(-scrollX_, 0);
      if (!row.Shown || !row.Item) continue;
      if (rect.Left >= bitmap->GetClipRect().Right) break;
      if (bitmap->ClipOverlaps(rect)) PaintMenuItem(*bitmap, row, rect);
      if (!alive) return;
    }
  }
  bitmap->MultiplyOpacity(GetSizeRect(), OpacityFactor());
}

void TQuickPopupMenuWindow::PaintMenuItem(TDIB& bitmap, const MenuRow& row, const TRect& rect) {
  const Weak alive(this);
  TMenuItem& item = *row.Item;
  currentItem_ = &item;
  const ScopeExit done([&] {
    if (alive) currentItem_ = nullptr;
  });
  const MenuItemPainter painter(bitmap, Look, layout_, row,
                                {rect, highlighted_ == &item, slide_, Height()});
  painter.Background();
  if (item.OnAdvancedDrawItem || item.OnDrawItem) {
    ItemColors = painter.Colors();
    OwnerDraw(item, painter.ContentRect());
    if (!alive || !row.Item) return;
    bitmap.SetAlphaOpaque(rect);  // GDI leaves an alpha of 0, which on glass is a hole
  } else {
    painter.Content();
  }
  painter.Mark();
  painter.Arrow();
}

void TQuickPopupMenuWindow::OwnerDraw(TMenuItem& item, const TRect& content) {
  lastWindow = this;
  const bool selected = highlighted_ == &item;
  if (item.OnAdvancedDrawItem) {
    const auto state = Flags<TOwnerDrawFlag>{}
                           .With(odSelected, selected)
                           .With(odDisabled, !item.Enabled)
                           .With(odDefault, item.Default());
    Fire(item.OnAdvancedDrawItem, item, Canvas(), content, state);
  } else {
    Fire(item.OnDrawItem, item, Canvas(), content, selected);
  }
  GdiFlush();
}

std::unique_ptr<TDIBmp> TQuickPopupMenuWindow::RenderItemImage(const TMenuItem& item) {
  const TRect rect = ItemRect(&item);
  auto image = std::make_unique<TDIBmp>(rect.Width(), rect.Height(), 32, Storage::Section);
  image->FillRectAlpha(image->GetBounds(), SolidPixel(Look.Background));

  // A drawing handler gets the canvas, so that has to stand for the image meanwhile.
  const Weak alive(this);
  const ScopeExit unbind([&, dc = Canvas().BoundHandle(), bitmap = Canvas().Bitmap()] {
    if (!alive) return;
    Canvas().SetHandle(dc);
    Canvas().SetBitmap(bitmap);
  });
  Canvas().SetHandle(image->GetCanvas().Handle());
  Canvas().SetBitmap(image.get());
  if (const MenuRow* row = layout_.RowOf(&item)) PaintMenuItem(*image, *row, image->GetBounds());
  return image;
}

}  // namespace tidewell
