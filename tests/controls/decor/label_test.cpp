/*
 * Places a quick label on a control stage and checks its bounds, its rendered pixels, its hit
 * testing and the area it marks for repainting. The fixture keeps one label in a fixed box, and
 * tests of the options return to that box first, so that no fit starts from an earlier result.
 * Text is judged by its ink box; those tests make the label transparent, because an opaque plate
 * counts as ink too. Tests that read the pending area show the stage on screen before they make a
 * change.
 */
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "controls/decor/quick_label.h"
#include "support/pictures.h"

namespace tidewell {
namespace {

constexpr TColor kPlate{0x203040};

class Label : public testing::Test {
 protected:
  Label() {
    label.QuickFont().SetName(L"P_Normal");
    label.QuickFont().SetColor(clWhite);
    label.SetColor(kPlate);
    Reset({});
  }

  // Takes the options off first, so that no auto-sizing is in force while the alignment and the
  // box are set. The new options then fit from that box, whose right edge is 80 + 41 = 121 and
  // whose bottom edge is 40 + 30 = 70.
  void Reset(TQuickLabelOptions options, TAlignment alignment = taLeftJustify) {
    label.SetOptions({});
    label.SetAlignment(alignment);
    label.SetBounds(80, 40, 41, 30);
    label.SetOptions(options);
  }

  ControlStage stage;
  // Refers to a control on the stage, so the stage must be declared above it: members are
  // initialised in the order of their declaration.
  TQuickLabel& label = stage.Place<TQuickLabel>({});
};

TEST_F(Label, FitsItsTextAndKeepsTheEdgeThatItIsAlignedTo) {
  label.SetCaption(L"Feedback filter");
  const TextSize text = label.QuickFont().MeasureText(label.Caption(), kTextWriteBack);
  // A text exactly 41 wide would put the right-aligned left edge at 121 - 41 = 80, where left
  // alignment has it too, and the cases could not tell them apart.
  ASSERT_GT(text.Width, 41);
  // For a text 101 wide, right alignment gives a left edge of 121 - 101 = 20, while loHCenter goes
  // before the alignment and gives 80 - 60 / 2 = 50. loShowDisabled adds a row only where the
  // height is fitted as well.
  const struct {
    TQuickLabelOptions Options;
    TAlignment Alignment;
    TRect Expected;
  } cases[] = {
      {{}, taLeftJustify, TRect::Sized(80, 40, 41, 30)},
      {loAutoSize, taLeftJustify, TRect::Sized(80, 40, text.Width, text.Height)},
      {loAutoWidth, taRightJustify, TRect::Sized(121 - text.Width, 40, text.Width, 30)},
      {{loAutoWidth, loHCenter},
       taRightJustify,
       TRect::Sized(80 - (text.Width - 41) / 2, 40, text.Width, 30)},
      {{loAutoSize, loShowDisabled},
       taLeftJustify,
       TRect::Sized(80, 40, text.Width, text.Height + 1)},
      {{loAutoWidth, loShowDisabled}, taLeftJustify, TRect::Sized(80, 40, text.Width, 30)},
  };
  for (const auto& [options, alignment, expected] : cases) {
    Reset(options, alignment);
    EXPECT_EQ(label.BoundsRect(), expected) << options.Bits();
  }

  Reset(loAutoSize);
  stage.SetScale(2);
  EXPECT_EQ(label.Left(), 160);
  // Glyph widths at twice the size need not come out exactly double, hence the tolerance.
  EXPECT_NEAR(label.Width(), 2 * text.Width, 8);
  label.SetCaption(L"");
  EXPECT_EQ(label.GetRect_Outside(), (TRect{-1, 0, 1, label.Height()}));
}

// The extent is measured all the same: the text hangs over the bounds that are not fitted yet, and
// the fitting, which keeps the left edge, moves none of it.
TEST_F(Label, LoadingPutsOffTheFitting) {
  TQuickLabel* loaded = nullptr;
  TQuickLabel* sized = nullptr;
  TRect extentWhileLoading;
  stage.Load([&] {
    loaded = &stage.Place<TQuickLabel>(TRect::Sized(10, 10, 44, 9));
    loaded->SetCaption(L"Much too long to fit");
    // Centring alone fits nothing, so this label keeps its 44 by 9 after loading too. loNoClicks
    // hides it from the hit test at 12, 12, where the fixture's label is found at 82, 42.
    loaded->SetOptions({loNoClicks, loHCenter});
    sized = &stage.Place<TQuickLabel>(TRect::Sized(10, 80, 44, 9));
    sized->SetCaption(loaded->Caption());
    sized->SetOptions({loAutoSize, loTransparent});
    EXPECT_EQ(sized->BoundsRect(), TRect::Sized(10, 80, 44, 9));
    extentWhileLoading = sized->GetRect_Outside();
  });
  EXPECT_EQ(loaded->BoundsRect(), TRect::Sized(10, 10, 44, 9));
  EXPECT_EQ(stage.ControlAtPos({12, 12}, false), nullptr);
  EXPECT_EQ(stage.ControlAtPos({82, 42}, false), &label);
  EXPECT_GT(sized->Width(), 44);
  EXPECT_EQ(extentWhileLoading, sized->GetRect_Outside());
}

// Setting the options and the text and font notices repaint the label; loading and scaling, which
// move nothing here, do not.
TEST_F(Label, RepaintsForItsOptionsTextAndFont) {
  struct Reloaded : TQuickLabel {
    using TQuickLabel::ChangeScale;
    using TQuickLabel::Loaded;
  };
  auto& fitted = stage.Place<Reloaded>(TRect::Sized(10, 10, 44, 9));
  fitted.SetCaption(L"Gain");
  fitted.SetOptions(loAutoSize);
  stage.ShowOnScreen();
  // The options case hands the label the options it already has: setting them repaints even when
  // nothing differs.
  const struct {
    const char* Name;
    std::function<void()> Change;
    bool Repaints;
  } cases[] = {
      {"loaded", [&] { fitted.Loaded(); }, false},
      {"scaled by 1", [&] { fitted.ChangeScale(1, 1); }, false},
      {"options", [&] { fitted.SetOptions(fitted.Options()); }, true},
      {"text", [&] { fitted.Perform(CM_TEXTCHANGED, 0, 0); }, true},
      {"font", [&] { fitted.Perform(CM_FONTCHANGED, 0, 0); }, true},
  };
  for (const auto& [name, change, repaints] : cases) {
    // Empties the pending area, so that whatever is in it after the change comes from that change.
    stage.Update();
    ASSERT_EQ(stage.PendingArea(), TRect{}) << name;
    change();
    EXPECT_EQ(RectContainsRect(stage.PendingArea(), fitted.BoundsRect()), repaints) << name;
  }
}

TEST_F(Label, ItsExtentCutsOffNothingOfTheText) {
  // Widens the extent by 30 pixels on each side, so that its picture shows the whole text. If the
  // label's own extent cut off part of a slanted or accented glyph, the two ink boxes would
  // differ.
  struct Unclipped : TQuickLabel {
    TRect GetRect_Outside() const override { return GetSizeRect().Inflated(30, 30); }
  };
  label.QuickFont().SetHeight(24);
  label.QuickFont().SetItalic(1);
  label.SetCaption(L"\u00C5jf");
  for (const TQuickLabelOptions options :
       {TQuickLabelOptions{loAutoSize}, {loAutoWidth}, {loAutoWidth, loVCenter, loShowDisabled}}) {
    for (const TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
      Reset(options.With(loTransparent), alignment);
      ControlStage other;
      auto& free = other.Place<Unclipped>({});
      free.SetQuickFont(label.QuickFont());
      free.SetColor(kPlate);
      free.SetCaption(label.Caption());
      free.SetAlignment(alignment);
      free.SetOptions(label.Options());
      // Comes after the options, so that the bounds the label was fitted to are the last ones set.
      free.SetBoundsRect(label.BoundsRect());
      EXPECT_EQ(InkBox(*stage.Render()), InkBox(*other.Render())) << options.Bits();
    }
  }
}

TEST_F(Label, LeavesNothingBehindOnTheScreen) {
  label.QuickFont().SetItalic(1.2f);
  label.SetCaption(L"jjj long text fff");
  Reset({loAutoSize, loTransparent});
  stage.ShowOnScreen();
  // Taken before the caption changes, since the old text, with any part that hangs over the
  // bounds, is what has to be painted over.
  const TRect ink = InkBox(*stage.Render());
  label.SetCaption(L"f");
  EXPECT_TRUE(RectContainsRect(stage.PendingArea(), ink));

  stage.Update();
  const TRect overhang = InkBox(*stage.Render());
  label.Free();
  EXPECT_TRUE(RectContainsRect(stage.PendingArea(), overhang));
}

TEST_F(Label, OptionsPlaceTheText) {
  label.SetCaption(L"HH");
  const auto inkWith = [&](TQuickLabelOptions options, TAlignment alignment = taLeftJustify) {
    Reset(options.With(loTransparent), alignment);
    return InkBox(*stage.Render());
  };
  const TRect top = inkWith(loNoMoveUp);
  EXPECT_NEAR(top.Left, 80, 1);
  EXPECT_EQ(inkWith({}), top.Offset(0, -1));
  EXPECT_NEAR(inkWith({}, taRightJustify).Right, 121, 1);
  const TRect middle = inkWith({loNoMoveUp, loVCenterUpper, loHCenter});
  // The sum of two opposite edges is twice the centre, which avoids halves: 80 + 121 = 201 across
  // and 40 + 70 = 110 down.
  EXPECT_NEAR(middle.Left + middle.Right, 80 + 121, 2);
  EXPECT_NEAR(middle.Top + middle.Bottom, 40 + 70, 1);
  EXPECT_EQ(inkWith({loNoMoveUp, loShowDisabled}).Bottom, top.Bottom + 1);

  label.SetCaption(L"HH HH HH HH");
  EXPECT_GT(inkWith(loWordWrap).Height(), 2 * top.Height());
  EXPECT_LE(inkWith(loEndEllipsis).Right, 121);
}

TEST_F(Label, TheParentShowsInTheRoundCornersOfItsPlate) {
  const std::tuple<TQuickLabelStyle, bool, bool> cases[] = {
      {QL_Square, false, false},       {QL_Rounded, true, true},       {QL_RoundedTop, true, false},
      {QL_RoundedBottom, false, true}, {QL_RoundedSubtle, true, true},
  };
  for (const int scale : {1, 2}) {
    stage.SetScale(scale);
    const TRect bounds = label.BoundsRect();
    // Made anew for each scale; insert reports false for a picture already in the set, so two
    // styles that look alike fail.
    std::set<std::vector<std::uint32_t>> looks;
    for (const auto& [style, roundTop, roundBottom] : cases) {
      SCOPED_TRACE(testing::Message() << "style " << int{style} << " at scale " << scale);
      label.SetStyle(style);
      EXPECT_FALSE(label.Transparent());  // only loTransparent makes it so
      const auto picture = stage.Render();
      // Round corners do not shrink the ink box, as the straight parts of the edges still reach
      // all four sides.
      EXPECT_EQ(InkBox(*picture), bounds);
      // A round corner leaves at least part of its corner pixel to the parent.
      EXPECT_NE(ColorAt(*picture, bounds.Left, bounds.Top) == kPlate, roundTop);
      EXPECT_NE(ColorAt(*picture, bounds.Right - 1, bounds.Bottom - 1) == kPlate, roundBottom);
      EXPECT_TRUE(looks.insert(ColorsOf(*picture)).second);
    }
  }
}

}  // namespace
}  // namespace tidewell
