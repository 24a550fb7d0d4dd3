// The focus among child forms, and modal forms.

#include <string>

#include "core/base/color.h"
#include "form_testing.h"
#include "graphics/env/quick_timer.h"
#include "windows/forms/vector_form.h"

namespace tidewell {
namespace {

TEST(ChildForms, TakeTheFocusWhenShownOrClickedAndHandItOnWhenHidden) {
  TVectorForm outer;
  ShowFramed(outer, {100, 100, 700, 500}, 4);
  std::string log;
  const auto add = [&](char name, int left) -> TChildVectorForm& {
    auto& form = outer.AddControl<TChildVectorForm>();
    form.OnActivate = [&log, name](TComponent&) { log += {'+', name}; };
    form.OnDeactivate = [&log, name](TComponent&) { log += {'-', name}; };
    return ShowFramed(form, TRect::Sized(left, 50, 150, 150), 4);
  };
  // The two overlap between 150 and 200, which lets the click below show that activation also
  // changes their stacking.
  auto& first = add('a', 50);
  auto& second = add('b', 150);
  // Showing the second form deactivates the first before it activates itself.
  EXPECT_EQ(std::exchange(log, {}), "+a-a+b");
  EXPECT_EQ(outer.ActiveControl(), &second);

  // At 50 + 30 = 80 the first form is not covered. Afterwards the point at 150 + 20 = 170, which
  // belongs to both, must hit the first.
  ClickMouse(first.ClientToScreen({30, 30}));
  EXPECT_EQ(std::exchange(log, {}), "-b+a");
  EXPECT_EQ(WindowFromPoint(ToWin32(second.ClientToScreen({20, 20}))), first.Handle());
  FinishAnimations();
  EXPECT_EQ(first.GetBackColor(), ColorAddAmount(second.GetBackColor(), -4));

  auto& shy = outer.AddControl<TChildVectorForm>();
  shy.ChangeQuickFlags(qfNoAutoFocus);
  shy.Show();
  EXPECT_TRUE(first.Focused());
  shy.Free();

  first.Hide();
  EXPECT_TRUE(second.Focused());
  EXPECT_EQ(std::exchange(log, {}), "-a+b");

  auto& field = Place<SwatchWindow>(second, {10, 10, 30, 30});
  std::vector<TWinControl*> order;
  second.GetTabOrderList(order);
  EXPECT_TRUE(order.empty());
  first.Show();
  // Showing the first form has just drawn the focus to it, so focusing the field has to activate
  // the second form again.
  field.SetFocus();
  EXPECT_TRUE(field.Focused() && second.Active() && !first.Active());
  // Activated while the focus is away, it becomes the active control, even over its own field.
  ::SetFocus(nullptr);
  second.Perform(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_EQ(outer.ActiveControl(), &second);

  second.SetMaximized(true);
  // A maximized child must follow when its parent grows from 600 to 700.
  outer.SetWidth(700);
  EXPECT_EQ(second.BoundsRect(), outer.ClientRect());
  outer.Hide();
  Settle();
  EXPECT_FALSE(outer.Active());
}

TEST(ModalForm, IsCancelledByARightClickOnAnotherWindowsFrame) {
  TUnpaintedWPForm behind;
  ShowFramed(behind, {100, 100, 300, 300}, 10);
  TUnpaintedWPForm dialog;
  dialog.SetBounds(400, 100, 100, 100);
  dialog.SetFormStyle(fsStayOnTop);

  // The first click is on the dialog's client area. The last step is for when nothing else works.
  int step = 0;
  // ShowModal does not return until the dialog ends, so the clicks have to come from a timer that
  // runs inside its message loop.
  TQuickTimer timer;
  timer.OnTimer = [&](auto&&...) {
    // After 30 ticks of 50 ms the dialog closes with mrOk, so a failure shows as a wrong result
    // and not as a hang.
    if (++step == 30) dialog.ModalResult = mrOk;
    if (step != 1 && step != 3) return;
    EXPECT_EQ(GetWindow(dialog.Handle(), GW_OWNER), behind.Handle());
    // The second click, at y = 103, hits the top frame of the window behind, which spans 100 to
    // 110. Reaching step 3 proves that the click on the dialog itself did not cancel it.
    SendMouseTo(step == 1 ? CenterOf(dialog) : TPoint{200, 103});
    SendButton(mbRight, true);
    SendButton(mbRight, false);
  };
  timer.SetInterval(50);
  timer.SetEnabled(true);
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_GE(step, 3);
  EXPECT_EQ(dialog.FormStyle(), fsNormal);
  timer.SetEnabled(false);
  Settle();
}

}  // namespace
}  // namespace tidewell
