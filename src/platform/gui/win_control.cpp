/*
 * Gives a control its Win32 window and keeps the two in step while windows come and go beneath it.
 * A window message enters at WindowProc, is matched to its control through windowOwners and goes
 * on to WndProc, which acts on it, offers it to HandleInput or leaves it to TControl. Changes of a
 * live window run the other way: SetBounds asks the system, and bounds_ follows when
 * WM_WINDOWPOSCHANGED comes back. Showing is settled from the top down, since UpdateShowing reads
 * the parent's showing_. Handlers may destroy controls in the middle of a method, which is why a
 * Weak is tested before members are touched again.
 */
#include "platform/gui/win_control.h"

#include <algorithm>
#include <utility>

#include "core/base/host_turn.h"
#include "core/base/rect.h"
#include "core/base/scope_guard.h"
#include "platform/gui/canvas.h"
#include "platform/gui/pointer.h"
#include "platform/gui/window_class.h"

namespace tidewell {
namespace {

// The controls that have a window. Kept here, not in the windows, where a host could overwrite it.
constinit std::vector<TWinControl*> windowOwners;

// Erases first, so the clamp works on the length without the member, and a position past the end
// means the top. With {a, b, c}, moving a to 2 leaves {b, c}, keeps 2 and gives {b, c, a}.
template <class T>
void MoveTo(std::vector<T*>& list, T* member, int position) {
  std::erase(list, member);
  list.insert(list.begin() + std::clamp(position, 0, static_cast<int>(list.size())), member);
}

}  // namespace

// Null for a foreign window, and for one of our own before its WM_NCCREATE or after WindowGone().
TWinControl* FindControl(HWND window) {
  const auto found = std::ranges::find(windowOwners, window, &TWinControl::WindowHandle);
  return found == windowOwners.end() ? nullptr : *found;
}

TWinControl::~TWinControl() { TearDown(); }

// RemoveChild() closes the window of a control that has a parent; the DestroyHandle() here serves
// one that has none. Components go while the child lists are still intact, because a child among
// them takes itself off those lists as it is torn down.
void TWinControl::TearDown() {
  Destroying();
  TakeMouseFrom(*this);
  if (parent_) parent_->RemoveChild(*this);
  DestroyHandle();
  DestroyComponents();
  // Children that are left belong to another owner. They are not deleted, but must not keep a
  // pointer to this parent.
  for (TControl* orphan : Controls()) orphan->parent_ = nullptr;
  graphicControls_.clear();
  winControls_.clear();
}

// The copy may be walked while the lists change, but its pointers do not notice a child's death.
// Broadcast() and NotifyControls() therefore wrap it in Snapshot().
std::vector<TControl*> TWinControl::Controls() const {
  std::vector<TControl*> all = graphicControls_;
  all.insert(all.end(), winControls_.begin(), winControls_.end());
  return all;
}

// Climbs from the control towards the root. Null gives false, which ChainApartFrom() uses to
// collect a whole chain of parents.
bool TWinControl::ContainsControl(const TControl* control) const {
  return control && (control == this || ContainsControl(control->Parent()));
}

void TWinControl::InsertChild(TControl& child) {
  const Weak alive(this);
  const Weak inserted(&child);
  TWinControl* window = child.AsWinControl();
  if (window) {
    // The old window hangs under another parent. It is dropped here and a new one is made on
    // demand, by UpdateShowing() below or by Handle().
    window->DestroyHandle();
    if (!alive || !inserted) return;
    window->parentWindow_ = nullptr;
    winControls_.push_back(window);
  } else {
    graphicControls_.push_back(&child);
  }
  child.parent_ = this;
  child.UpdateAnchorRule();
  if (child.Visible()) child.InvalidateControl();

  // From here on handlers can run, so each later step asks again whether both controls are still
  // there.
  child.FollowParent();
  if (alive && inserted) Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(&child), TRUE);
  if (inserted) child.RequestAlign();
  if (inserted && window) window->UpdateShowing();
}

void TWinControl::RemoveChild(TControl& child) {
  // A child that is already being destroyed cannot be destroyed again by a handler.
  const auto childExists = [watch = Weak(&child), dying = child.IsDestroying()] {
    return dying || watch;
  };
  const Weak alive(this);

  TakeMouseFrom(child);
  if (!childExists()) return;
  if (TWinControl* window = child.AsWinControl()) window->DestroyHandle();
  // A handler may have moved the child to another parent by now, whose lists and pointer must then
  // be left alone.
  if (!childExists() || child.parent_ != this) return;

  if (alive && child.Visible()) child.InvalidateControl();
  // Off the lists before the notice, so that nothing built in answer to it remembers the child.
  std::erase(graphicControls_, &child);
  std::erase(winControls_, child.AsWinControl());
  // The child's parent_ is cleared after this notice, so a handler can still ask it for its
  // Parent().
  if (alive) Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(&child), FALSE);
  if (childExists()) child.parent_ = nullptr;
  if (alive) Realign();
}

// The position counts within the child's own list, so a windowless child cannot be raised above
// one with a window.
void TWinControl::MoveChild(TControl& child, int position) {
  if (TWinControl* window = child.AsWinControl()) {
    MoveTo(winControls_, window, position);
  } else {
    MoveTo(graphicControls_, &child, position);
  }
}

void TWinControl::SetZOrderPosition(int position) {
  const Weak alive(this);
  TControl::SetZOrderPosition(position);
  if (alive) RestackWindow();
}

// Puts the window right under that of the next higher sibling that has one.
void TWinControl::RestackWindow() {
  // Walks the siblings from the top down to this one, so the last window noted is the nearest
  // above. With A, B, C, D from the bottom up and C without a window, A notes D, then B, and goes
  // under B. The walk stops at this control itself, which must therefore be in its parent's
  // winControls_.
  if (!handle_ || !parent_) return;
  HWND above = HWND_TOP;
  for (auto sibling = parent_->winControls_.rbegin(); *sibling != this; ++sibling) {
    if ((*sibling)->handle_) above = (*sibling)->handle_;
  }
  SetWindowPos(handle_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The children share one message, so Result must be 0 on entry, or the walk ends after the first
// live child.
void TWinControl::Broadcast(TMessage& message) {
  for (const auto& child : Snapshot(Controls())) {
    if (child) child->Dispatch(message);
    if (message.Result) return;
  }
}

void TWinControl::NotifyControls(UINT msg, WPARAM wParam, LPARAM lParam) {
  for (const auto& child : Snapshot(Controls())) {
    if (child) child->Perform(msg, wParam, lParam);
  }
}

HWND TWinControl::Handle() {
  if (handle_ || IsDestroying()) return handle_;
  const Weak alive(this);
  // A child window needs its parent's window, so the ancestors are made first. Code that runs
  // meanwhile may destroy this control or make its window, hence both tests on the next line.
  if (parent_ && !parent_->Handle()) return nullptr;
  if (alive && !handle_) CreateWnd();
  return alive ? handle_ : nullptr;
}

void TWinControl::CreateParams(TCreateParams& params) {
  // WS_VISIBLE is left out: the window starts hidden and appears on CM_SHOWINGCHANGED.
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle.Has(csAcceptsControls)) params.Style |= WS_CLIPCHILDREN;
  if (!Enabled()) params.Style |= WS_DISABLED;
  params.ClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

  // A control that belongs nowhere waits among the message-only windows.
  if (!IsWindow(parentWindow_)) parentWindow_ = nullptr;
  params.WndParent = parent_ ? parent_->handle_ : parentWindow_ ? parentWindow_ : HWND_MESSAGE;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  const Weak alive(this);
  // The returned handle is not needed, because WindowProc stores it during WM_NCCREATE. If
  // creation fails later, WM_NCDESTROY clears handle_ again, which the next line notices.
  CreateWindowExW(params.ExStyle, WindowClass(WindowProc, params.ClassStyle).c_str(),
                  Caption().c_str(), params.Style, Left(), Top(), Width(), Height(),
                  params.WndParent, nullptr, ThisModule(), this);
  if (!alive || !handle_) return;
  if (ControlStyle.Has(csTouch)) RegisterTouchWindow(handle_, TWF_WANTPALM);
  ReadBounds();
  // A new child window starts on top of its siblings, whatever its place in the list.
  RestackWindow();
}

void TWinControl::DestroyHandle() {
  if (!handle_ || closingWindow_) {
    if (handle_ && IsDestroying()) WindowGone();  // destroyed by a handler of its own closing
    return;
  }
  // Stops a handler from closing the window twice, and tells WindowGone() that the foreign parent
  // is still to be remembered.
  closingWindow_ = true;
  // DestroyWindow() works only on the thread that made the window, and a dying control should get
  // no more messages. Otherwise WM_NCDESTROY leads to WindowGone() before DestroyWindow() returns.
  if (IsDestroying() || !IsOfThisThread(handle_)) {
    AbandonWindow();
  } else {
    DestroyWindow(handle_);
  }
}

// Closes the window without its last messages reaching the control.
void TWinControl::AbandonWindow() {
  const HWND window = handle_;
  // Off the list first: WindowProc then finds no control and gives the remaining messages to
  // DefWindowProcW.
  WindowGone();
  DisposeOfWindow(window);
}

void TWinControl::AbandonAllWindows() {
  while (!windowOwners.empty()) windowOwners.back()->AbandonWindow();
}

void TWinControl::WindowGone() {
  std::erase(windowOwners, this);
  handle_ = nullptr;
  // Lets the next UpdateShowing() see a difference and make a new window.
  showing_ = false;
  // When we did not close it, it has gone down with the foreign window around it.
  if (!std::exchange(closingWindow_, false)) parentWindow_ = nullptr;
}

// Without a window there is nothing to do, as the next one asks CreateParams() afresh.
void TWinControl::RecreateWnd() {
  if (handle_) Perform(CM_RECREATEWND);
}

void TWinControl::RebuildWindow() {
  const Weak alive(this);
  // Must be read before the window goes, since Focused() compares window handles.
  const bool focused = Focused();
  DestroyHandle();
  if (alive) UpdateShowing();
  if (alive && focused) SetFocus();
}

void TWinControl::SetParentWindow(HWND window) {
  if (window == parentWindow_) return;
  const Weak alive(this);
  SetParent(nullptr);
  if (alive) DestroyHandle();
  if (!alive) return;
  // Set after DestroyHandle(), because the old window's end may clear this field.
  parentWindow_ = window;
  UpdateShowing();
}

void TWinControl::UpdateShowing() {
  const bool placeShows = parent_ ? parent_->showing_ : parentWindow_ || CanBeTopLevel();
  const bool show = Visible() && placeShows;
  if (show == showing_) return;

  const Weak alive(this);
  // On failure showing_ stays false, so a later call tries again.
  if (show && !Handle()) return;
  // Set before the children are visited, because they read it from their parent.
  showing_ = show;
  // A window appears after its children and disappears before them, so each takes one repaint.
  const auto children = Snapshot(winControls_);
  if (!show) Perform(CM_SHOWINGCHANGED);
  for (const auto& child : children) {
    if (child) child->UpdateShowing();
  }
  // A child's handler may have hidden this control again, so showing_ is tested once more.
  if (alive && show && showing_) Perform(CM_SHOWINGCHANGED);
}

LRESULT CALLBACK TWinControl::WindowProc(HWND window, UINT msg, WPARAM wParam,
                                         LPARAM lParam) noexcept {
  const HostTurn turn;  // keys are passed on to the host, and a menu's loop runs its timers
  try {
    // Pairs window and control before CreateWindowExW() returns, so WM_CREATE and the first size
    // messages already find their control.
    if (msg == WM_NCCREATE) {
      void* creator = reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams;
      windowOwners.emplace_back(static_cast<TWinControl*>(creator))->handle_ = window;
    }
    TWinControl* control = FindControl(window);
    // WM_NCDESTROY is the last message of a window. It is not dispatched; the control just forgets
    // the handle.
    if (control && msg != WM_NCDESTROY) return control->Perform(msg, wParam, lParam);
    if (control) control->WindowGone();
    return DefWindowProcW(window, msg, wParam, lParam);
  } catch (...) {
    ReportCurrentException();
    // Or the same paint would be asked for, and fail, for ever.
    if (msg == WM_PAINT) ValidateRect(window, nullptr);
    return 0;
  }
}

void TWinControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT: PaintMessage(message); break;
    case WM_ERASEBKGND: EraseBackground(message); break;
    case WM_WINDOWPOSCHANGING: WindowPosChanging(message); break;
    case WM_WINDOWPOSCHANGED: WindowPosChanged(message); break;
    case WM_SIZE: SizeChanged(); break;
    case CM_VISIBLECHANGED: UpdateShowing(); break;
    case CM_RECREATEWND: RebuildWindow(); break;
    case CM_SHOWINGCHANGED:
      // SW_SHOWNA shows the window without activating it.
      if (handle_) ShowWindow(handle_, showing_ ? SW_SHOWNA : SW_HIDE);
      break;
    case CM_ENABLEDCHANGED:
      Invalidate();
      if (handle_) EnableWindow(handle_, Enabled());
      break;
    case CM_TEXTCHANGED:
      if (handle_) SetWindowTextW(handle_, Caption().c_str());
      break;
    case CM_COLORCHANGED:
      Invalidate();
      NotifyControls(CM_PARENTCOLORCHANGED);
      break;
    case CM_FONTCHANGED:
      Invalidate();
      NotifyControls(CM_PARENTFONTCHANGED);
      break;
    case CM_TABLETOPTIONSCHANGED:
      for (TControl* child : Controls()) child->FollowParentTabletOptions();
      break;
    default:
      if (!HandleInput(message)) TControl::WndProc(message);
  }
}

void TWinControl::DefaultHandler(TMessage& message) {
  // From WM_USER up, numbers mean nothing to the system, so such messages end here with Result as
  // it stands.
  if (handle_ && message.Msg < WM_USER) {
    message.Result = DefWindowProcW(handle_, message.Msg, message.WParam, message.LParam);
  }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (TRect::Sized(left, top, width, height) == bounds_) return;
  // Only asks for the new place. The messages that follow consult CanResize() and bring bounds_ up
  // to date.
  if (handle_ && !IsIconic(handle_)) {
    // A move alone says so, which spares the window its size messages.
    const UINT keepSize = width == Width() && height == Height() ? SWP_NOSIZE : 0;
    SetWindowPos(handle_, nullptr, left, top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | keepSize);
    return;
  }

  const Weak alive(this);
  CanResize(width, height);
  const bool resized = width != Width() || height != Height();
  UpdateBounds(TRect::Sized(left, top, width, height));
  // A minimized window keeps its icon state, and just the place it will be restored to changes.
  if (handle_) {
    WINDOWPLACEMENT placement{.length = sizeof placement};
    GetWindowPlacement(handle_, &placement);
    placement.rcNormalPosition = ToWin32(bounds_);
    SetWindowPlacement(handle_, &placement);
  } else if (resized) {
    // With no window there is no WM_SIZE to do this.
    SizeChanged();
  }
  if (alive) RequestAlign();
}

void TWinControl::WindowPosChanging(TMessage& message) {
  WINDOWPOS* pos = message.Pointer<WINDOWPOS>();
  // Under SWP_NOSIZE, cx and cy carry no size. Otherwise they are checked before the system
  // applies them.
  if (pos && !(pos->flags & SWP_NOSIZE) && !IsIconic(handle_)) CanResize(pos->cx, pos->cy);
  DefaultHandler(message);
}

void TWinControl::WindowPosChanged(TMessage& message) {
  if (!handle_ || !message.LParam) return;
  const Weak alive(this);
  const TRect before = bounds_;
  // Comes before the default handling, so that the WM_SIZE sent from there finds bounds_ already
  // current.
  ReadBounds();
  DefaultHandler(message);  // sends WM_MOVE and WM_SIZE
  if (alive && bounds_ != before) RequestAlign();
}

void TWinControl::ReadBounds() {
  RECT bounds{};
  // A minimized window reports the place of its icon, which must not overwrite the real bounds.
  if (IsIconic(handle_) || !GetWindowRect(handle_, &bounds)) return;
  if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD) {
    // Screen to parent coordinates: with the parent's client origin at (100, 200), a left top of
    // (110, 220) becomes (10, 20). The parent is asked of the system because it may be a foreign
    // window.
    MapWindowPoints(nullptr, GetAncestor(handle_, GA_PARENT), reinterpret_cast<POINT*>(&bounds), 2);
  }
  if (FromWin32(bounds) != bounds_) UpdateBounds(FromWin32(bounds));
}

void TWinControl::SizeChanged() {
  // Laying out for the empty client area of a minimized window would squash the children.
  if (handle_ && IsIconic(handle_)) return;
  const Weak alive(this);
  Realign();
  if (alive && !IsLoading()) Resize();
}

TRect TWinControl::ClientRect() const {
  RECT client{};
  return handle_ && GetClientRect(handle_, &client) ? FromWin32(client) : GetSizeRect();
}

TPoint TWinControl::ClientOrigin() const {
  POINT origin{};
  return handle_ && ::ClientToScreen(handle_, &origin) ? FromWin32(origin)
                                                       : TControl::ClientOrigin();
}

void TWinControl::Invalidate() {
  // An opaque control covers its whole area itself, so erasing first would only flicker.
  if (handle_) InvalidateRect(handle_, nullptr, !ControlStyle.Has(csOpaque));
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::EraseBackground(TMessage& message) {
  TCanvas canvas;
  canvas.SetHandle(reinterpret_cast<HDC>(message.WParam));
  canvas.FillRect(ClientRect(), Color());
  message.Result = 1;
}

void TWinControl::PaintMessage(TMessage& message) {
  // A device context in WParam comes from a caller that wants the picture there, so BeginPaint()
  // is left out.
  if (message.WParam) return PaintTree(reinterpret_cast<HDC>(message.WParam));
  if (!handle_) return;
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(handle_, &paint);
  // Runs even when painting throws, and keeps its own copy of the handle because a paint handler
  // may change handle_.
  const ScopeExit endPaint([&paint, window = handle_] { EndPaint(window, &paint); });
  PaintTree(dc);
}

void TWinControl::PaintTree(HDC dc) {
  // Taken before PaintWindow(), whose handlers may destroy children.
  const auto children = Snapshot(graphicControls_);
  PaintWindow(dc);
  for (const auto& child : children) {
    if (!child || !child->Visible()) continue;
    const int saved = SaveDC(dc);
    // Puts the child's (0, 0) at its place in the window: for a child at (30, 10) the origin moves
    // by (-30, -10). The clip that follows is thus in the child's own coordinates, and RestoreDC()
    // undoes both for the next child.
    OffsetWindowOrgEx(dc, -child->Left(), -child->Top(), nullptr);
    if (IntersectClipRect(dc, 0, 0, child->Width(), child->Height()) != NULLREGION) {
      child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
    }
    RestoreDC(dc, saved);
  }
}

}  // namespace tidewell
