/*
 * Moves a panel between a foreign window and its own form, and checks that it still paints, takes
 * clicks and routes wheel and keys. The fixture nests a knob and a windowed strip in the panel,
 * and a further swatch in the strip, so that checks reach two levels down. Results are read from
 * real screen pixels and from the messages the host window has counted, which is why Settle comes
 * before the pixels are read.
 */
#include "windows/forms/embedding.h"

#include <string>

#include "controls/base/invalidation.h"
#include "form_testing.h"
#include "platform/gui/pointer.h"
#include "support/gdi_objects.h"

namespace tidewell {
namespace {

class EditorPanel : public testing::Test {
 protected:
  EditorPanel() { panel.SetColor(kBlue); }

  void Embed() {
    EmbedInParentWindow(panel, host.Handle());
    Settle();
  }

  void ExpectAliveIn(const HostWindow& window) {
    Settle();
    EXPECT_EQ(GetParent(panel.WindowHandle()), window.Handle());
    EXPECT_EQ(ShownAt(panel, 5, 5), kBlue);
    EXPECT_EQ(ShownAt(knob, 5, 5), kRed);
    EXPECT_EQ(ShownAt(inner, 5, 5), kGreen);
    int presses = 0;
    // The handler refers to the local counter, so it has to be cleared again before this method
    // returns.
    inner.OnMouseDown = [&](auto&&...) { ++presses; };
    ClickMouse(CenterOf(inner));
    EXPECT_EQ(presses, 1);
    inner.OnMouseDown = nullptr;
  }

  // The order of declaration matters: controls are placed in parents declared above them, and
  // destruction runs backwards, so the form goes before the host window.
  HostWindow host;
  TPluginSupportForm form;
  TWPControlForm& panel = Place<TWPControlForm>(form, {0, 0, 300, 200});
  Swatch& knob = Place<Swatch>(panel, {20, 20, 60, 60}, kRed);
  SwatchWindow& strip = Place<SwatchWindow>(panel, {100, 100, 200, 150}, clWhite);
  Swatch& inner = Place<Swatch>(strip, {10, 10, 40, 40}, kGreen);
};

TEST_F(EditorPanel, MovesBetweenTheHostAndItsFormAnyNumberOfTimes) {
  Embed();
  // Counted after the first embedding, so that what this creates once is not taken for a leak.
  // Fifty rounds that lost one object each would exceed the allowance of ten.
  const int objects = CountGdiObjects();
  for (int turn = 0; turn < 50; ++turn) {
    AttachToOwnWindow(panel, nullptr, &form);
    ASSERT_EQ(GetParent(panel.Handle()), form.Handle());
    // Windows calls a window visible only if its parents are too, and the form is not shown. The
    // panel's own Visible must stay true regardless.
    ASSERT_FALSE(GetWindow(host.Handle(), GW_CHILD) || IsWindowVisible(panel.Handle()));
    ASSERT_TRUE(panel.Visible());
    EmbedInParentWindow(panel, host.Handle());
    panel.Update();
  }
  EXPECT_LT(CountGdiObjects(), objects + 10);
  ExpectAliveIn(host);

  EmbedInParentWindow(panel, nullptr);
  EXPECT_FALSE(panel.Visible() || panel.ParentWindow() || GetWindow(host.Handle(), GW_CHILD));
  Embed();
  ExpectAliveIn(host);
}

TEST_F(EditorPanel, SurvivesTheHostDestroyingItsWindowInTheMiddleOfADrag) {
  Embed();
  MoveMouse(CenterOf(knob));
  PressMouse();
  host.Destroy();
  ReleaseMouse();
  EXPECT_FALSE(panel.HandleAllocated() || GetCaptureControl());
  // The panel has no window at this point, so a child's request to repaint has to cope without
  // one.
  knob.Invalidate();

  HostWindow second;
  EmbedInParentWindow(panel, second.Handle());
  ExpectAliveIn(second);

  // The form's own window belongs to the host's main one, and goes down with it.
  const ScopedValue owner(Application().Handle, second.Handle());
  AttachToOwnWindow(panel, nullptr, &form);
  second.Destroy();
  AttachToOwnWindow(panel, nullptr, &form);
  const HostWindow third;
  EmbedInParentWindow(panel, third.Handle());
  ExpectAliveIn(third);
}

TEST_F(EditorPanel, PaintsThroughItsListAndRepaintsOnlyWhatAsks) {
  // Lies wholly inside the knob (20 to 60) and is sent behind it, so it should not be painted even
  // once.
  auto& covered = Place<Swatch>(panel, {30, 30, 40, 40}, kGreen);
  auto& veil = Place<Swatch>(panel, {200, 20, 240, 60}, kRed);
  covered.SendToBack();
  knob.Overhang = 4;
  SetPaintAlpha(veil, 128);
  Embed();
  EXPECT_EQ(covered.Paints, 0);
  EXPECT_EQ(ShownAt(knob, -4, 0), kRed);
  EXPECT_EQ(ShownAt(knob, -5, 0), kBlue);
  EXPECT_NEAR(ShownAt(veil, 5, 5).Red(), 128, 1);
  EXPECT_NEAR(ShownAt(veil, 5, 5).Blue(), 128, 1);

  knob.Paints = 0;
  inner.SetColor(kRed);
  // The strip's origin of 100 plus the swatch's 10 to 40 gives 110 to 140: only the swatch itself
  // is due for repainting.
  EXPECT_EQ(Region::UpdateAreaOf(panel.Handle()).Box(), (TRect{110, 110, 140, 140}));
  Settle();
  EXPECT_EQ(ShownAt(inner, 5, 5), kRed);
  EXPECT_EQ(knob.Paints, 0);
  EXPECT_FALSE(IsAnimating());
}

TEST_F(EditorPanel, TakesTheMainScale) {
  const ScopedValue restore(MainDispMetrics, {});
  MainDispMetrics.SetUniformPPI(144);
  ApplyMainDispMetrics(panel);
  Embed();
  // 144 / 96 = 1.5, so 300 by 200 becomes 450 by 300, and the knob's 20 to 60 becomes 30 to 90,
  // with 89 as its last pixel.
  EXPECT_EQ(panel.ClientRect(), (TRect{0, 0, 450, 300}));
  EXPECT_EQ(ShownAt(panel, 89, 89), kRed);
  EXPECT_EQ(ShownAt(panel, 90, 90), kBlue);
  ExpectAliveIn(host);
}

TEST_F(EditorPanel, GivesTheWheelToTheControlUnderThePointerAndNeverToTheHost) {
  std::string takers;
  // Records who took the event; a '?' would betray a delta other than one notch down.
  const auto take = [&](char name) {
    return [&takers, name](TControl&, const TWheelEvent& event) {
      takers += event.Delta == -WHEEL_DELTA ? name : '?';
      return true;
    };
  };
  knob.OnMouseWheel = take('k');
  panel.OnMouseWheel = take('p');
  Embed();

  const std::initializer_list<TWinControl*> focuses{&panel, &strip};
  for (TWinControl* focus : focuses) {
    focus->SetFocus();
    // Neither the inner swatch nor the strip has a handler, so their event climbs to the panel:
    // "kpp", whichever window has the focus.
    for (const TPoint at : {CenterOf(knob), CenterOf(inner), panel.ClientToScreen({5, 5})}) {
      MoveMouse(at);
      TurnWheel(-1);
    }
    EXPECT_EQ(std::exchange(takers, {}), "kpp");
  }

  panel.OnMouseWheel = nullptr;
  TurnWheel(-1);
  // While the host holds the capture, even the knob, which still has its handler, must not get the
  // wheel.
  SetCapture(host.Handle());
  panel.Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), PackPoint(CenterOf(knob)));
  ReleaseCapture();
  EXPECT_EQ(takers, "");
  EXPECT_EQ(host.Count(WM_MOUSEWHEEL), 0);
}

TEST_F(EditorPanel, PassesOnOnceTheKeysThatItDoesNotConsume) {
  std::string seen;
  panel.OnKeyDown = [&](TControl&, TKeyEvent& event) {
    seen += static_cast<char>(event.Key);
    if (event.Key == 'A') event.Key = 0;
  };
  Embed();
  panel.SetFocus();
  for (const int key : {int{'A'}, int{'B'}, VK_TAB}) TypeKey(key);
  EXPECT_EQ(seen, "AB\t");
  EXPECT_EQ(host.Count(WM_KEYDOWN, 'A') + host.Count(WM_CHAR, 'A'), 0);
  EXPECT_EQ(host.Count(WM_KEYDOWN, 'B'), 1);
  EXPECT_EQ(host.Count(WM_KEYUP, 'B'), 1);
  EXPECT_EQ(host.Count(WM_KEYDOWN, VK_TAB), 1);

  // Inside its form, the form is next. That in turn offers its own keys to the focused control.
  form.OnKeyDown = [&](TControl&, TKeyEvent&) { seen += '+'; };
  strip.TabStop = true;
  panel.SetParent(&form);
  form.Show();
  panel.SetFocus();
  seen.clear();
  for (const int key : {int{'A'}, int{'B'}, VK_TAB}) TypeKey(key);
  form.Perform(WM_KEYDOWN, 'A');
  // The panel consumes 'A', so the form adds no '+' for it; 'B' and Tab reach both. The last 'A'
  // is sent to the form but goes to the focused panel first, which consumes it again.
  EXPECT_EQ(seen, "AB+\t+A");
  EXPECT_TRUE(panel.Focused());
}

TEST_F(EditorPanel, ItsFormInAForeignWindowLeavesTheFocusThereAndLiesAnywhere) {
  form.SetColor(kGreen);
  EmbedInParentWindow(form, host.Handle());
  Settle();
  // This point is outside the panel's 300 by 200, so the form itself must have painted it.
  EXPECT_EQ(ShownAt(form, 310, 210), kGreen);

  SetFocus(nullptr);
  form.SetFocus();
  // Without an active control the form leaves the focus with the host; once the strip is active,
  // the same call focuses the strip.
  EXPECT_EQ(GetFocus(), host.Handle());
  form.SetActiveControl(&strip);
  form.SetFocus();
  EXPECT_TRUE(strip.Focused());

  form.SetTop(-200);
  EXPECT_EQ(form.Top(), -200);
}

}  // namespace
}  // namespace tidewell
