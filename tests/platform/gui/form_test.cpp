/*
 * Checks forms and the application around them: closing, focus and key preview, modal loops,
 * minimizing, hints, shutting down and the cursor table. Forms are shown for real and messages are
 * pumped, so the order of calls is the system's own. Application() and Screen() are shared by all
 * tests; a ScopedValue therefore puts back each setting it changes, and it is declared after the
 * objects it points to so that it lets go of them first.
 */
#include "platform/gui/form.h"

#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "platform/gui/application.h"
#include "platform/gui/probe.h"
#include "platform/gui/screen.h"
#include "plugin/start_up.h"
#include "support/host_window.h"

namespace tidewell {
namespace {

// Runs an action from inside the modal loop of a form.
class Dialog : public TCustomForm {
 public:
  // The action runs once the form is shown and its loop dispatches the posted message. It usually
  // ends the loop itself, by closing the form or setting ModalResult.
  TModalResult Run(std::function<void()> inside) {
    inside_ = std::move(inside);
    return ShowModal();
  }

 private:
  // Posted and not called, because at this point the modal loop has not yet begun to dispatch.
  void DoShow() override { PostMessageW(Handle(), WM_USER, 0, 0); }
  void WndProc(TMessage& message) override {
    message.Msg == WM_USER ? Fire(inside_) : TCustomForm::WndProc(message);
  }

  std::function<void()> inside_;
};

TEST(Form, ClosesAsItsHandlersAllow) {
  Log log;
  // The application owns the form, and the weak reference shows when it has been freed.
  const Weak form(&Application().Add<TCustomForm>());
  form->OnShow = log.Note("show");
  form->OnHide = log.Note("hide");
  form->OnDestroy = log.Note("destroy");
  form->OnCloseQuery = [](TCustomForm&, bool& canClose) { canClose = false; };
  form->Show();
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindowVisible(form->Handle()));

  form->OnCloseQuery = nullptr;
  form->OnClose = [](TCustomForm&, TCloseAction& action) { action = TCloseAction::Free; };
  form->Close();
  // No "destroy" yet: Close() hides the form at once but leaves the freeing to the message loop,
  // so a form can be closed from its own handlers.
  EXPECT_EQ(log.Take(), "show hide");
  EXPECT_TRUE(PumpUntil([&] { return !form; }));
  EXPECT_EQ(log.Take(), "destroy");
}

TEST(Form, TabMovesTheFocusAndThePreviewSeesKeysFirst) {
  Log log;
  TCustomForm form;
  const auto add = [&](TWinControl & parent, const std::string& name, int order) -> auto& {
    auto& control = parent.AddControl<TWinControl>();
    control.TabStop = true;
    control.TabOrder = order;
    control.OnEnter = log.Note("+" + name);
    control.OnExit = log.Note("-" + name);
    return control;
  };
  TWinControl& group = add(form, "group", 2);
  // The group is no stop itself, but the child inside it still is.
  group.TabStop = false;
  add(group, "inner", 0);
  add(form, "disabled", 1).SetEnabled(false);
  TWinControl& first = add(form, "first", 0);
  first.SetFocus();
  form.Show();
  Settle();
  EXPECT_TRUE(first.Focused() && form.Active());
  EXPECT_EQ(Screen().ActiveCustomForm(), &form);
  TypeKey(VK_TAB);
  TypeKey(VK_TAB);
  // Tab skips the disabled control, enters inner through group and wraps round to first. A parent
  // hears of the focus entering before its child does, and of its leaving after.
  EXPECT_EQ(log.Take(), "+first -first +group +inner -inner -group +first");

  form.KeyPreview = true;
  form.OnKeyDown = [&](TControl&, TKeyEvent& event) {
    log.Add("form");
    if (event.Key == 'A') event.Key = 0;
  };
  first.OnKeyDown = log.Note("first");
  TypeKey('A');
  TypeKey('B');
  // The form clears A before first can see it, while B reaches both.
  EXPECT_EQ(log.Take(), "form form first");
}

TEST(Form, AChildFormIsActiveWhileItHoldsTheFocusAndMaximizesInItsParent) {
  TCustomForm form;
  form.SetBorderStyle(TFormBorderStyle::None);
  auto& child = form.AddControl<TCustomForm>();
  child.SetBorderStyle(TFormBorderStyle::None);
  child.SetBounds(10, 10, 100, 80);
  child.SetWindowState(wsMaximized);
  child.Show();
  form.Show();
  // A maximized child fills the client area of its parent and not the screen, and going back to
  // normal restores the bounds it had before.
  EXPECT_EQ(child.BoundsRect(), form.ClientRect());
  child.SetWindowState(wsNormal);
  EXPECT_EQ(child.BoundsRect(), TRect::Sized(10, 10, 100, 80));

  child.AddControl<TWinControl>().SetFocus();
  EXPECT_TRUE(child.Active());
  // With no active control the focus falls back to the form itself, which ends the child's
  // activity.
  form.SetActiveControl(nullptr);
  EXPECT_TRUE(form.Focused() && !child.Active());
}

TEST(Form, NestedModalFormsHideTheOtherWindowsOnce) {
  Log log;
  const HostWindow host;
  TCustomForm main, other, hidden;
  TApplication& application = Application();
  const ScopedValue handle(application.Handle, host.Handle());
  const ScopedValue begin(application.OnModalBegin, log.Note("begin"));
  const ScopedValue end(application.OnModalEnd, log.Note("end"));
  other.Show();
  // Makes the window without showing it, to check that the end of the modal loop does not show
  // what was hidden before.
  hidden.Handle();
  main.Show();
  const ScopedValue mainForm(application.MainForm, &main);

  // With the main form on the task bar the other windows are hidden during the loop; otherwise
  // they stay visible. The main form and the disabled host behave alike in both cases.
  for (const bool onTaskBar : {true, false}) {
    const ScopedValue taskBar(application.MainFormOnTaskBar, onTaskBar);
    Dialog outer, inner;
    const TModalResult result = outer.Run([&] {
      EXPECT_EQ(inner.Run([&] { inner.Close(); }), mrCancel);
      // The inner loop has ended here but the outer one has not, so nothing may be shown or
      // enabled again yet.
      EXPECT_EQ(IsWindowVisible(other.Handle()), !onTaskBar);
      EXPECT_TRUE(IsWindowVisible(main.Handle()));
      EXPECT_FALSE(IsWindowEnabled(host.Handle()));
      outer.ModalResult = mrOk;
    });
    EXPECT_EQ(result, mrOk);
    // Two nested loops, one pair of events.
    EXPECT_EQ(log.Take(), "begin end");
    EXPECT_TRUE(IsWindowVisible(other.Handle()) && IsWindowEnabled(host.Handle()));
    EXPECT_FALSE(IsWindowVisible(hidden.Handle()) || outer.Visible());
  }
}

TEST(Form, AModalLoopWhileMinimizedLeavesTheShowingToTheRestore) {
  const HostWindow host, tool;
  TCustomForm main, other;
  TApplication& application = Application();
  const ScopedValue handle(application.Handle, host.Handle());
  // A popup owned by a window that belongs to no form, which minimizing has to hide and restoring
  // has to bring back.
  const OwnedWindow toolPopup(CreateWindowExW(0, L"STATIC", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 9,
                                              9, tool.Handle(), nullptr, nullptr, nullptr));
  other.Show();
  const ScopedValue mainForm(application.MainForm, &main);
  const ScopedValue taskBar(application.MainFormOnTaskBar, true);
  main.Show();

  application.ModalStarted();
  EXPECT_TRUE(IsWindowVisible(toolPopup.get()));
  application.ModalFinished();

  application.Minimize();
  // A second call finds the windows already hidden and must not disturb what Restore() will show.
  application.Minimize();
  application.ModalStarted();
  // The end of a modal loop normally shows windows again, but while the program is minimized that
  // is left to Restore().
  application.ModalFinished();
  EXPECT_TRUE(IsIconic(main.Handle()));
  EXPECT_FALSE(IsWindowVisible(other.Handle()) || IsWindowVisible(toolPopup.get()));

  application.Restore();
  EXPECT_FALSE(IsIconic(main.Handle()));
  EXPECT_TRUE(IsWindowVisible(other.Handle()) && IsWindowVisible(toolPopup.get()));
}

TEST(Form, AModalLoopEndsWithItsFormOrTheProgram) {
  auto dialog = std::make_unique<Dialog>();
  EXPECT_EQ(dialog->Run([] { PostQuitMessage(5); }), mrCancel);
  MSG quit{};
  // The modal loop takes the quit message to end itself and has to post it again for the loops
  // outside. Removing it here also keeps it, with its code of 5, from ending later loops.
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 5u);

  // The form is destroyed while its own ShowModal() is running, which must still return and count
  // the level back down.
  EXPECT_EQ(dialog->Run([&] { dialog.reset(); }), mrCancel);
  EXPECT_EQ(Application().ModalLevel(), 0);
}

TEST(Application, ADirectHintLeavesTheStoredOne) {
  Log log;
  Swatch sender, another;
  TApplication& application = Application();
  application.SetHint(L"stored");
  const ScopedValue onHint(application.OnHint, [&](TComponent&) {
    log.Add(application.Hint() == L"direct" ? "direct" : "other");
  });
  application.DirectHint(&sender, L"direct");
  // Equal to the stored hint, so there is no event, which shows that the direct hint before it was
  // not kept. The hint control changes all the same.
  application.DirectHint(&another, L"stored");
  application.SetHint(L"stored");
  EXPECT_EQ(log.Take(), "direct");
  EXPECT_EQ(application.FHintControl.get(), &another);
}

class HintLine : public Swatch {
  void WndProc(TMessage& message) override {
    if (message.Msg != CM_ACTIONEXECUTE) return Swatch::WndProc(message);
    // Appends instead of replacing, so a hint that came twice would show in the caption.
    SetCaption(Caption() + message.Pointer<const THintAction>()->Hint);
    message.Result = 1;
  }
};

TEST(Application, AHintWithoutAHandlerFindsAControlThatShowsIt) {
  TCustomForm form;
  auto& sender = form.AddControl<Swatch>();
  auto& line = form.AddControl<TWinControl>().AddControl<HintLine>();
  const ScopedValue mainForm(Application().MainForm, &form);
  const ScopedValue onHint(Application().OnHint, nullptr);
  // With no handler the hint is offered to the controls of the main form, also to those nested in
  // other parents. The handler set below takes the second hint, so the caption stays.
  Application().DirectHint(&sender, L"once");

  Application().OnHint = [](TComponent&) {};
  Application().DirectHint(&sender, L"handled");
  EXPECT_EQ(line.Caption(), L"once");
}

TEST(Application, ShutDownLeavesNoWindowAndNoClass) {
  TCustomForm forgotten;
  const HWND windows[] = {forgotten.Handle(), Application().UtilityWindow()};
  wchar_t names[2][64];
  // The class names have to be read now, since the windows that know them will be gone.
  for (const int i : {0, 1}) GetClassNameW(windows[i], names[i], 64);

  ShutDown();
  for (const int i : {0, 1}) {
    WNDCLASSW windowClass;
    EXPECT_FALSE(IsWindow(windows[i]));
    EXPECT_FALSE(GetClassInfoW(ThisModule(), names[i], &windowClass));
  }
  // Later tests need the application running again.
  StartUp();
}

// The windows cannot be destroyed from there, so they and their class are still about at the
// reload.
TEST(Application, ShutDownOnAnotherThreadCutsTheWindowsLoose) {
  Log log;
  TCustomForm forgotten;
  forgotten.OnCloseQuery = log.Note("asked");
  const HWND windows[] = {forgotten.Handle(), Application().UtilityWindow()};
  // A window can be destroyed by no thread but the one that made it, so this one can just detach
  // them and ask for their end.
  std::thread(ShutDown).join();
  StartUp();

  EXPECT_TRUE(IsWindow(TCustomForm().Handle()));
  // The old windows go when their own thread handles its messages. The form no longer hears them,
  // so OnCloseQuery is not asked.
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(windows[0]) && !IsWindow(windows[1]); }));
  EXPECT_EQ(log.Take(), "");
}

// The table owns what is set in it: a cursor that is replaced or cleared is destroyed, and a
// cleared place shows the system's cursor again, or for a number of our own the default one.
TEST(Screen, CursorsAreSetAndClearedByNumber) {
  constexpr TCursor kOwn = 300;
  TScreenCursors& cursors = Screen().Cursors;
  // LoadCursorW returns a shared cursor that must not be destroyed, so the table is given copies.
  const auto copy = [] { return OwnedCursor(CopyCursor(LoadCursorW(nullptr, IDC_CROSS))); };
  const HCURSOR beam = LoadCursorW(nullptr, IDC_IBEAM);
  ASSERT_EQ(cursors[crIBeam], beam);
  EXPECT_EQ(cursors[kOwn], cursors[crDefault]);
  EXPECT_EQ(cursors[crNone], nullptr);

  OwnedCursor first = copy();
  // The bare handle is kept because first is empty after the move; GetIconInfo failing on it below
  // shows that it was destroyed.
  const HCURSOR replaced = first.get();
  cursors.Set(kOwn, std::move(first));
  EXPECT_EQ(cursors[kOwn], replaced);
  cursors.Set(kOwn, copy());
  EXPECT_NE(cursors[kOwn], replaced);
  ICONINFO info{};
  EXPECT_FALSE(GetIconInfo(replaced, &info));
  cursors.Clear(kOwn);
  EXPECT_EQ(cursors[kOwn], cursors[crDefault]);

  cursors.Set(crIBeam, copy());
  EXPECT_NE(cursors[crIBeam], beam);
  cursors.Clear(crIBeam);
  EXPECT_EQ(cursors[crIBeam], beam);
}

}  // namespace
}  // namespace tidewell
