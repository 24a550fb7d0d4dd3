#include <algorithm>

#include "editor/open_editor.h"

namespace tidewell {
namespace {

// Counts the legs of brackets that stand, to within a pixel, above the orange fill of a slider.
int BracketedRails(const Picture& picture, int fillRow, int legRow) {
  const auto isLeg = [&](int x) { return picture.At({x, legRow}) == TColor{0x544B42}; };
  const auto isFill = [&](int x) {
    const TColor color = picture.At({x, fillRow});
    return color.Red() > color.Blue() + 64;
  };
  int count = 0;
  for (int x = 1; x < picture.Width - 1; ++x) {
    count += isLeg(x) && !isLeg(x - 1) && (isFill(x - 1) || isFill(x) || isFill(x + 1));
  }
  return count;
}

TEST(EditorPicture, TheScreenMatchesAFreshPictureAtEveryScaleAndAfterEveryGesture) {
  for (const int ppi : {96, 144, 192}) {
    SCOPED_TRACE(ppi);
    const UserSettings settings(ppi, true);
    FakeHost host;
    const OpenEditor editor(host, 1, TRect::Sized(50, 50, 1200, 600));
    const auto scaled = [=](TPoint point) {
      return TPoint{point.X * ppi / 96, point.Y * ppi / 96};
    };

    const Picture fresh = editor.Captured();
    EXPECT_EQ((TPoint{fresh.Width, fresh.Height}), scaled({580, 280}));
    EXPECT_EQ(fresh.At(scaled({12, 78})), TColor{0x685F56}) << "a section's heading";
    EXPECT_EQ(fresh.At(scaled({300, 64})), TColor{0x473E35}) << "the rule";
    EXPECT_EQ(BracketedRails(fresh, 243 * ppi / 96, 136 * ppi / 96), 4) << "the fifth has no fill";
    EXPECT_EQ(editor.Shown().Difference(fresh), TRect{});

    for (const TPoint knob :
         {kToNext, TPoint{417, 41}, {194, 195}, {228, 195}, {495, 195}, kInFilterType}) {
      editor.DragUp(scaled(knob), knob.Y < 50 ? -40 : 40);
    }
    // The small buttons take a click beside them at any scale.
    for (const TPoint place :
         {TPoint{290, 115}, {186, 98}, {200, 115}, {96, 180}, {325, 41}, EnableButton(1)}) {
      editor.Click(scaled(place));
    }
    const BankSettings bank = editor.SavedPatch().Banks[0];
    EXPECT_TRUE(bank.FirstEcho && !bank.TempoSync);

    for (const int shownBank : {0, 7, 0}) {
      editor.Click(scaled(BankTab(shownBank)));
      // Once two looks at the screen agree, the animations are over.
      for (Picture before; before.Bytes != editor.Shown().Bytes; PumpFor(100))
        before = editor.Shown();
      EXPECT_EQ(editor.Shown().Difference(editor.Captured()), TRect{});
    }
  }
}

TEST(EditorPicture, AChosenModeLightsUpStepByStepButAStateShowsItLitAtOnce) {
  const UserSettings settings(96, true);
  FakeHost host;
  const OpenEditor editor(host);
  const OpenEditor other(host, 2, TRect::Sized(50, 500, 600, 300));
  // The middle of the ping-pong light, the lower right of the four.
  constexpr TPoint kLight{222 + 52, 90 + 25};
  const auto light = [](const OpenEditor& instance) { return instance.Captured().At(kLight); };
  const TColor dark = light(editor);

  editor.PointAt({290, 115});
  SendButton(mbLeft, true);
  SendButton(mbLeft, false);
  std::vector<TColor> seen{dark};
  PumpUntil(
      [&] {
        if (const TColor now = light(editor); now != seen.back()) seen.push_back(now);
        return false;
      },
      800);
  ASSERT_EQ(editor.SavedPatch().Banks[0].FbMode, DelayMode::PingPong);

  // It brightens in steps of 20 of 256, one each frame, and stops when fully lit.
  EXPECT_GE(seen.size(), 4u) << "gradually";
  EXPECT_LE(seen.size(), 1u + 13);
  EXPECT_TRUE(std::ranges::is_sorted(seen, {}, &TColor::Red));
  const TColor lit = seen.back();

  other.Load(FakeStream(editor.State()));
  EXPECT_EQ(light(other), lit);
}

TEST_F(Editor, AutomationRedrawsOnlyTheKnobAndItsRoutingArrow) {
  const auto changeBy = [&](auto action) {
    const Picture before = editor.Shown();
    action();
    Settle();
    return editor.Shown().Difference(before);
  };
  const auto isIn = [](const TRect& change, const TRect& area) {
    return !RectIsEmpty(change) && RectContainsRect(area, change);
  };
  constexpr TRect kSecondArrow = TRect::Sized(57, 13, 16, 18);
  EXPECT_PRED2(isIn, changeBy([&] { editor.Set(5, 0); }), TRect::Sized(14, 216, 44, 44));

  // Bank 2 is not shown, and has an arrow only while it and bank 3 are on and its send is positive.
  editor.Click(EnableButton(1));
  EXPECT_EQ(changeBy([&] { editor.Set(35, 1); }), TRect{});
  const Picture withoutArrow = editor.Shown();
  editor.Click(EnableButton(2));
  EXPECT_PRED2(isIn, changeBy([&] { editor.Set(35, -1); }), kSecondArrow);
  EXPECT_PRED2(isIn, changeBy([&] { editor.Set(35, 160); }), kSecondArrow);
  editor.Click(EnableButton(2));
  EXPECT_EQ(editor.Shown().Difference(withoutArrow), TRect{});
}

TEST_F(Editor, APictureIsTheTopLeftPartInUnpaddedRowsEvenWhileHidden) {
  constexpr std::uint8_t kUnwritten = 0xA5;
  const Picture shown = editor.Shown();
  editor.ShowEditor(nullptr);
  EXPECT_FALSE(IsWindowVisible(editor->EditorHandle));

  for (const auto& [room, size] : {std::pair<TPoint, TPoint>{{301, 100}, {301, 100}},
                                   {{1, 1}, {1, 1}},
                                   {{600, 999}, {580, 280}}}) {
    Picture part{size.X, size.Y};
    part.Bytes.push_back(kUnwritten);
    TEditorImageRequest request{part.Bytes.data(), room.X, room.Y};
    editor.Request(request);
    EXPECT_EQ((TPoint{request.Width, request.Height}), size);
    EXPECT_EQ(part.Difference(shown), TRect{});
    EXPECT_EQ(part.Bytes.back(), kUnwritten);
  }
}

TEST_F(Editor, AFaultyOrEarlyRequestDrawsNothing) {
  std::vector<std::uint8_t> buffer(300);
  const TEditorImageRequest faulty[] = {
      {nullptr, 10, 10},
      {buffer.data(), 0, 10},
      {buffer.data(), 10, -1},
      {.Pixels = buffer.data(), .MaxWidth = 10, .MaxHeight = 10, .Width = 3}};
  for (TEditorImageRequest request : faulty) {
    const int width = request.Width;
    editor.Request(request);
    EXPECT_EQ((TPoint{request.Width, request.Height}), (TPoint{width, 0}));
  }
  EXPECT_EQ(editor.Send(PLUGMSG_EditorImage), 0);

  const LoadedPlugin neverShown(host, 2);
  TEditorImageRequest early{buffer.data(), 10, 10};
  neverShown.Send(PLUGMSG_EditorImage, reinterpret_cast<std::int64_t>(&early));
  EXPECT_EQ(early.Width, 0);
  EXPECT_EQ(std::ranges::count(buffer, 0), 300);
}

TEST_F(Editor, OutlivesTheWindowItWasShownIn) {
  const Picture first = editor.Shown();
  editor.Window.Destroy();
  editor.Set(5, 0);
  editor.ShowEditor(nullptr);
  editor.Set(5, 128);

  const HostWindow next(TRect::Sized(50, 50, 600, 300));
  editor.ShowEditor(next.Handle());
  EXPECT_EQ(GetParent(editor->EditorHandle), next.Handle());
  EXPECT_EQ(editor.Captured().Difference(first), TRect{});
  editor.Click(EnableButton(3));
  EXPECT_TRUE(editor.SavedPatch().Banks[3].Enabled);
}

}  // namespace
}  // namespace tidewell
