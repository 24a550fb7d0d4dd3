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

// The box of what differs between two pictures, within `area` only.
TRect ChangeWithin(const Picture& before, const Picture& after, const TRect& area) {
  TRect box{area.Right, area.Bottom, area.Left, area.Top};
  for (int y = area.Top; y < area.Bottom; ++y) {
    for (int x = area.Left; x < area.Right; ++x) {
      if (before.At({x, y}) == after.At({x, y})) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
             std::max(box.Bottom, y + 1)};
    }
  }
  return RectIsEmpty(box) ? TRect{} : box;
}

// Where the pixels of a box centre, in pixel indices: a pixel's centre is its whole coordinate.
double MiddleX(const TRect& box) { return (box.Left + box.Right - 1) / 2.0; }
double MiddleY(const TRect& box) { return (box.Top + box.Bottom - 1) / 2.0; }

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
    // The gradient starts two pixels in: left of it the panel's own colour shows.
    const int gradientLeft = scaled({2, 0}).X;
    for (const int y : {20, 150}) {
      for (int x = 0; x < gradientLeft; ++x) EXPECT_EQ(fresh.At({x, y}), TColor{0x938A82}) << x;
      EXPECT_NE(fresh.At({gradientLeft, y}), TColor{0x938A82});
    }
    // The brackets keep their font's aspect at every scale, so only at the design scale do their
    // legs meet the rails to the pixel.
    if (ppi == 96) {
      EXPECT_EQ(BracketedRails(fresh, 243, 136), 4) << "the fifth has no fill";
    }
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
  // A request without a buffer, or not a fresh one, is left as it came. A room with no width or no
  // height is answered with the sizes that it leaves, and gets no pixel.
  const struct {
    TEditorImageRequest Request;
    TPoint Size;
  } faulty[] = {{{nullptr, 10, 10}, {0, 0}},
                {{buffer.data(), 0, 10}, {0, 10}},
                {{buffer.data(), 10, -1}, {10, -1}},
                {{.Pixels = buffer.data(), .MaxWidth = 10, .MaxHeight = 10, .Width = 3}, {3, 0}}};
  for (auto [request, size] : faulty) {
    editor.Request(request);
    EXPECT_EQ((TPoint{request.Width, request.Height}), size);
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

TEST_F(Editor, TheArrowsAndTheModeLightsStandWhereTheirFormulasPutThem) {
  // The second arrow's label lies at 21 + 28 in the strip, which lies at 8, 2: its glyph is centred
  // in 57..73 across and 13..31 down.
  editor.Click(EnableButton(1));
  editor.Click(EnableButton(2));
  const Picture withoutArrow = editor.Captured();
  editor.Set(35, 160);
  const TRect arrow = ChangeWithin(withoutArrow, editor.Captured(), {0, 0, 580, 34});
  ASSERT_FALSE(RectIsEmpty(arrow));
  EXPECT_TRUE(RectContainsRect(TRect::Sized(57, 13, 16, 18), arrow));
  EXPECT_NEAR(MiddleX(arrow) + 0.5, 57 + 8, 0.5);
  EXPECT_NEAR(MiddleY(arrow) + 0.5, 13 + 9, 0.5);

  // A light's rings centre half a pixel up and left of (D / 2 + 0.45 × width for the right-hand
  // cells, the middle of the cell's rows); D is 12 and the selector 104 wide, at 222, 90.
  const Picture normal = editor.Captured();
  editor.Click({230, 98});
  const Picture off = editor.Captured();
  const TRect offLight = ChangeWithin(normal, off, {222, 90, 262, 124});
  const TRect normalLight = ChangeWithin(normal, off, {262, 90, 326, 124});
  EXPECT_EQ(MiddleX(offLight), 222 + 6 - 0.5);
  EXPECT_EQ(MiddleY(offLight), 90 + 8.5 - 0.5);
  EXPECT_NEAR(MiddleX(normalLight), 222 + 6 + 0.45 * 104 - 0.5, 0.5);
  EXPECT_EQ(MiddleY(normalLight), 90 + 8.5 - 0.5);
}

}  // namespace
}  // namespace tidewell
