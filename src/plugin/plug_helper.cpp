/*
 * Keeps the one helper that all instances share and hangs it on the application object's idle,
 * hint and main-form callbacks. One list holds the instances, another those whose editor is shown.
 * While the second has an entry, TrackHint runs as an animation callback and sets the hint of the
 * control under the pointer; ApplicationHint then passes the hint text to the host through the
 * instance that owns that control.
 */
#include "plugin/plug_helper.h"

#include <memory>

#include "controls/base/animation.h"
#include "core/base/paths.h"
#include "core/base/progress_hook.h"
#include "core/base/text.h"
#include "platform/gui/application.h"
#include "platform/gui/pointer.h"
#include "plugin/native_plug.h"

namespace tidewell {
namespace {

constinit std::unique_ptr<TPlugHelper> helper;

}  // namespace

TPlugHelper::TPlugHelper() : PlugFolder(ModuleFolder(ThisModule(), MAX_PATH)) {
  Application().OnIdle = [this](bool&) { ApplicationIdle(); };
}

TPlugHelper::~TPlugHelper() {
  TApplication& application = Application();
  application.OnIdle = nullptr;
  application.Handle = nullptr;
  application.OnGetMainFormHandle = nullptr;
  application.OnHint = nullptr;  // a hint after unload would otherwise call a freed helper
  RemoveAnimControl(this);
}

void TPlugHelper::Add(TNativeNolvoPlug& instance) { instances_.Add(&instance); }

void TPlugHelper::Remove(TNativeNolvoPlug& instance) {
  instances_.Remove(&instance);
  SetEditorShown(instance, false);
  // The instance has already left the list, so the reports cannot go back to it.
  ReportProgressThrough(instances_.Empty() ? nullptr : instances_[0]);
}

void TPlugHelper::ReportProgressThrough(TNativeNolvoPlug* instance) {
  // Cleared first, so that a null instance leaves the hook without a callback.
  ProgressHook().Callback = {};
  if (instance) ProgressHook().Callback = MethodOf<&TNativeNolvoPlug::ReportProgress>(instance);
}

void TPlugHelper::UseHostWindows(TNativeNolvoPlug& instance, HWND ownerWindow) {
  TApplication& application = Application();
  application.MainFormOnTaskBar = true;
  MainWindow = reinterpret_cast<HWND>(instance.SendToHost(HOSTMSG_GetMainWindow));
  application.OnGetMainFormHandle = [this] { return MainWindow; };
  application.OnHint = [this](TComponent&) { ApplicationHint(); };
  application.Handle = ownerWindow;

  // The host's loop never lets the application idle long enough to follow the pointer by itself.
  application.SuppressIdleHint = true;
}

void TPlugHelper::SetEditorShown(TNativeNolvoPlug& instance, bool shown) {
  const TMethod<> trackHint = MethodOf<&TPlugHelper::TrackHint>(this);
  if (shown) {
    // One registration serves all editors: it is made when the list goes from none to one, and
    // ended below when the last entry leaves.
    if (visibleEditors_.Empty()) RegisterAnimCallback(trackHint, false);
    if (!visibleEditors_.Contains(&instance)) visibleEditors_.Add(&instance);
  } else {
    visibleEditors_.Remove(&instance);
    if (visibleEditors_.Empty()) UnregisterAnimCallback(trackHint);
  }
}

void TPlugHelper::TrackHint() {
  if (GetCaptureControl()) return;  // during a drag the hint line shows the value
  if (TControl* const control = FindDragTarget(CursorPos(), true)) {
    // The control is stored before the hint, because ApplicationHint reads it to choose the
    // instance.
    Application().FHintControl = control;
    Application().SetHint(control->Hint);
  }
}

void TPlugHelper::ApplicationHint() {
  if (visibleEditors_.Empty()) return;
  const TControl* const control = Application().FHintControl.get();
  // The search runs from the last editor down and does not test the first, which is the fallback.
  // With three editors it asks 2, then 1, and otherwise takes 0. Without a control it starts at 0,
  // so OwnsControl never gets a null.
  int index = control ? visibleEditors_.Count() - 1 : 0;
  while (index > 0 && !visibleEditors_[index]->OwnsControl(*control)) --index;
  visibleEditors_[index]->PostHintText(ToUtf8(GetLongHint(Application().Hint())));
}

void TPlugHelper::ApplicationIdle() {
  if (!instances_.Empty()) instances_[0]->SendToHost(HOSTMSG_Idle);
}

TPlugHelper& PlugHelper() { return *helper; }
void CreatePlugHelper() { helper = std::make_unique<TPlugHelper>(); }
void FreePlugHelper() { helper.reset(); }

}  // namespace tidewell
