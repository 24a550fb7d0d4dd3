/*
 * Ties one plug-in instance to the host. The constructor enters the instance in the shared
 * helper's list and then asks the host for its windows, path manager and text. The host's messages
 * come in through OnHostMessage; hints, progress and menu requests go out through SendToHost or
 * PostHintText, both of which hold a HostTurn during the call. Withdraw undoes the registrations
 * and frees the editor. It runs once in ReleaseInstance and again in the destructor, so each of
 * its steps must bear being repeated.
 */
#include "plugin/native_plug.h"

#include <algorithm>
#include <climits>

#include "controls/base/animation.h"
#include "core/base/arithmetic.h"
#include "core/base/host_turn.h"
#include "core/base/progress_hook.h"
#include "core/base/scope_guard.h"
#include "core/base/text.h"
#include "core/dsp/value_text.h"
#include "platform/gui/form.h"
#include "platform/gui/menus.h"
#include "plugin/editor_capture.h"
#include "plugin/exception_barrier.h"
#include "plugin/plug_helper.h"
#include "windows/menus/popup_menu.h"

namespace tidewell {
namespace {

std::wstring FromHostText(const char* text) { return text ? FromUtf8(text) : std::wstring(); }

}  // namespace

TRegisteredSideIOList::TRegisteredSideIOList(TNativeNolvoPlug* owner, TSideIOKind kind)
    : Owner(owner), Kind(kind) {
  switch (kind) {
    case TSideIOKind::Inputs: Message = HOSTMSG_SideInputs; break;
    case TSideIOKind::Outputs: Message = HOSTMSG_SideOutputs; break;
    default: Message = kNoSideIOMessage; break;
  }
}

TNativeNolvoPlug::TNativeNolvoPlug(std::int64_t tag, TPlugHost& host) {
  Tag = tag;
  Host = &host;
  // Tag and Host must be set by now, since SendToHost reads both.
  SendToHost(HOSTMSG_BeginCreate);

  // A constructor that throws runs no destructor, so this takes the instance out of the list again.
  PlugHelper().Add(*this);
  bool built = false;
  const ScopeExit leaveUnlessBuilt([&] {
    if (!built) PlugHelper().Remove(*this);
  });

  PlugHelper().UseHostWindows(*this, host.OwnerWindow);
  // The newest instance takes over the progress reports. The next Remove, of whichever instance,
  // hands them to the first in the list.
  TPlugHelper::ReportProgressThrough(this);
  PathManager = {reinterpret_cast<void*>(SendToHost(HOSTMSG_GetPathManager))};
  InstanceText = FromHostText(reinterpret_cast<const char*>(SendToHost(HOSTMSG_GetInstanceText)));
  built = true;
}

// Also covers a subclass constructor that throws: this base is complete by then, so its destructor
// runs although ReleaseInstance was never called.
TNativeNolvoPlug::~TNativeNolvoPlug() { Withdraw(); }

void TNativeNolvoPlug::ReleaseInstance() noexcept {
  StayLoadedThroughHostTurn();
  // This must come before the delete. Here FreeScratchBuffer still reaches the subclass's
  // override, while from the destructor it would find only the empty one of this class.
  Withdraw();
  delete this;
}

// Ends every way in which this instance could still be called.
void TNativeNolvoPlug::Withdraw() {
  RemoveAnimControl(this);
  // The instance leaves the helper's lists before its form is freed, so no hint is matched against
  // a form that is going away.
  PlugHelper().Remove(*this);
  editorForm_.reset();
  FreeScratchBuffer();
}

std::int64_t TNativeNolvoPlug::OnHostMessage(TPlugMessage id, std::int32_t index,
                                             std::int64_t value) noexcept {
  return ExceptionBarrier([&]() -> std::int64_t {
    switch (id) {
      case PLUGMSG_ShowEditor:
        // Only the helper's list and the timer are handled here. The answer 0 lets a subclass go
        // on to show or hide the window itself, as TTestPlug does.
        if (value != 0) {
          PlugHelper().SetEditorShown(*this, true);
          SetEditorTimer(true);
        } else {
          SetEditorTimer(false);
          PlugHelper().SetEditorShown(*this, false);
        }
        return 0;
      case PLUGMSG_MenuNavigate: return QuickMenuNavigate(index, Saturated(value));
      case PLUGMSG_EditorImage:
        // A nil request would be written through.
        if (auto* request = reinterpret_cast<TEditorImageRequest*>(value);
            request && request->Width == 0) {
          CaptureEditorImage(FindControl(EditorHandle), *request);
        }
        return 0;
      default: return 0;
    }
  });
}

std::int32_t TNativeNolvoPlug::OnHostEvent(TPlugEvent id, std::int32_t value) noexcept {
  if (id == PLUGEVT_Stored) HostEvent1Value = value;
  return 0;
}

int TNativeNolvoPlug::Saturated(std::int64_t value) {
  // A plain cast would turn 4294967297 into a harmless-looking 1; clamping makes it 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

void TNativeNolvoPlug::SetEditorTimer(bool enable) {
  const TMethod<> tick = MethodOf<&TNativeNolvoPlug::EditorTimerTick>(this);
  if (enable) {
    RegisterAnimCallback(tick, false);
  } else {
    UnregisterAnimCallback(tick);
  }
}

// Info must be set before this is called, which the constructor of this class does not do. For the
// long name "Nolvo tidewell" the result is that name with one backslash after it.
std::wstring TNativeNolvoPlug::DataFolderName() const { return FromUtf8(Info->LongName) + L'\\'; }

std::int64_t TNativeNolvoPlug::SendToHost(THostMessage id, std::int64_t index,
                                          std::int64_t value) const {
  const HostTurn turn;
  return Host->HostMessage(Tag, id, index, value);
}

void TNativeNolvoPlug::PostHintText(std::string_view text) {
  const HostTurn turn;
  // A string_view need not end in a zero, so the text is copied. The copy lives until the host's
  // call has returned.
  Host->ShowHostHint(Tag, std::string(text).c_str());
}

void TNativeNolvoPlug::HintPercent(int value, int max) {
  // The cast keeps the fraction: 1 of 4 gives 0.25, where integer division would give 0. max must
  // not be 0.
  PostHintText(PercentToText(static_cast<double>(value) / max));
}

void TNativeNolvoPlug::HintPan(int value) {
  constexpr double kFullPan = 64;
  // Scales to -1..1: -64 becomes -1, 32 becomes 0.5.
  PostHintText(PanToText(value / kFullPan));
}

void TNativeNolvoPlug::HintSteps(int ticks) { PostHintText(StepsToText(ticks)); }

void TNativeNolvoPlug::SendProgressText(const std::string& text) const {
  SendToHost(HOSTMSG_Text, 0, reinterpret_cast<std::int64_t>(text.c_str()));
}

void TNativeNolvoPlug::ReportProgress(std::intptr_t /*job*/, int position, int max) {
  // The host draws a bar for the code "^." and a letter: from "a", empty, to "u", full.
  std::string bar;
  // With max at 0 or below the text goes out without a bar. Otherwise 50 of 100 gives 50 * 20 /
  // 100 = 10 steps and so "^.k". The clamp keeps the letter within "a" to "u" even when position
  // runs past max.
  if (max > 0) {
    const int steps = MulDivInt(std::clamp(position, 0, max), 'u' - 'a', max);
    bar = {'^', '.', static_cast<char>('a' + steps)};
  }
  SendProgressText(bar + ToUtf8(ProgressHook().Text));
}

void TNativeNolvoPlug::FillHostMenuItems(TMenuItem& menu, int paramIndex, int keepCount,
                                         const TNotifyEvent& onClick) const {
  // A host that wants a separator offers one as an item.
  if (keepCount > 0 && menu.Item(keepCount - 1).IsLine()) menu.Item(keepCount - 1).Visible = false;
  while (menu.Count() > keepCount) menu.Delete(menu.Count() - 1);

  // The host may answer by releasing this instance, which takes its editor along.
  const Weak editor(editorForm_.get());
  // An empty Weak looks the same whether there never was an editor or it has just been freed, so
  // this remembers which.
  const bool hasEditor = editorForm_ != nullptr;
  for (int number = 0;; ++number) {
    const auto* const offered =
        reinterpret_cast<const THostMenuItem*>(SendToHost(HOSTMSG_GetMenuItem, paramIndex, number));
    // The host's first null answer ends the list. If the editor went during the call, neither the
    // menu nor this instance may be touched any more, hence the return before anything else.
    if (!offered || (hasEditor && !editor)) return;
    TMenuItem& item = menu.Add<TMenuItem>();
    item.Caption = FromHostText(offered->Caption);
    item.Tag = number;
    item.SetChecked(offered->Flags.Has(HostMenuFlag::Checked));
    item.Enabled = !offered->Flags.Has(HostMenuFlag::Disabled);
    item.OnClick = onClick;
    menu.Insert(-1, item);
  }
}

bool TNativeNolvoPlug::OwnsControl(const TControl& control) const {
  if (!editorForm_) return false;
  if (control.Owner() == editorForm_.get()) return true;
  if (!EditorHandle) return false;

  const auto* windowed = dynamic_cast<const TWinControl*>(&control);
  // A control without a window of its own is judged by the window of its parent.
  if (!windowed) windowed = control.Parent();
  const HWND window = windowed ? windowed->WindowHandle() : nullptr;
  // EditorHandle is not null here, and IsChild is false for a null window, so a control without
  // any window is not owned.
  return window == EditorHandle || IsChild(EditorHandle, window);
}

}  // namespace tidewell
