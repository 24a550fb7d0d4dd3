// What buttons and check boxes look like.

#include <set>

#include <gtest/gtest.h>

#include "controls/buttons/button_painter.h"
#include "controls/buttons/vector_check_box.h"
#include "support/pictures.h"

namespace tidewell {
namespace {

constexpr TRect kBounds = TRect::Sized(10, 10, 80, 30);
// Red is the lowest byte: the face is 104, 132, 155 in red, green and blue, and the text is 192 in
// all three.
constexpr TColor kFace{0x9B8468};
constexpr TColor kText{0xC0C0C0};

// Looks for the exact colour, so at least one pixel has to be fully covered; blended edges do not
// count.
bool Shows(const TDIB& picture, TColor color) {
  return std::ranges::count(ColorsOf(picture), color.Bits) > 0;
}

class ButtonLook : public testing::Test {
 protected:
  // The button is created and set up within one loading phase, and setUp comes last so that a test
  // can replace the common settings. The stage keeps the button, so the reference stays good after
  // Load returns.
  template <class Button>
  Button& Load(auto setUp) {
    Button* button = nullptr;
    stage.Load([&] {
      button = &stage.Place<Button>(kBounds);
      button->SetParentFont(false);
      button->QuickFont().SetName(L"P_LargeBold");
      button->QuickFont().SetColor(kText);
      button->SetColor(kFace);
      setUp(*button);
    });
    return *button;
  }

  ControlStage stage{100, 50};
};

TEST_F(ButtonLook, EveryFrameStyleDrawsAndShowsAPress) {
  auto& button = Load<TQuickBtn>([](auto& loading) { loading.SetCaption(L"Go"); });
  // The border, caption and arrow give even the transparent style something to draw and to move
  // when pressed.
  button.SetOptions({tbBorder, tbShowPressed, tbDownArrow});
  button.SetFXType(FX_Blend);
  for (const int scale : {1, 2}) {
    stage.SetScale(scale);
    // Starts empty for each scale, as looks are compared only between styles of the same size.
    std::set<std::vector<std::uint32_t>> looks;
    for (int style = FS_Transparent; style <= FS_Pad2Color; ++style) {
      SCOPED_TRACE(testing::Message() << "style " << style << " at scale " << scale);
      button.SetLook({.Style = static_cast<TBtnFrameStyle>(style), .ExtraColor = TColor{0x4060A0}});
      button.SetDown(false);
      auto both = ColorsOf(*stage.Render());
      EXPECT_FALSE(RectIsEmpty(InkBox(*stage.Render())));
      button.SetDown(true);
      const auto down = ColorsOf(*stage.Render());
      EXPECT_NE(both, down);
      // The pixels at rest and pressed are joined, so two styles count as equal only if they match
      // in both states.
      both.insert(both.end(), down.begin(), down.end());
      const bool twinOfTheLast = style == FS_Brel3D2 || style == FS_SoberOutlineSwitch;
      // The insertion fails when an earlier style already gave the same pixels, which is expected
      // of just these two.
      EXPECT_NE(looks.insert(both).second, twinOfTheLast);
    }
  }
}

TEST_F(ButtonLook, TheCaptionTakesItsColorFromTheState) {
  auto& button = Load<TQuickBtn>([](auto& loading) { loading.SetCaption(L"HH"); });
  button.SetFXType(FX_Color);
  // Larger letters have strokes with fully covered pixels, which the search for an exact colour
  // needs.
  stage.SetScale(2);
  const struct {
    TBtnFrameStyle Style;
    TTransBtnOptions Options;
    TColor Down;
  } cases[] = {
      {FS_Sober, {}, kText},
      {FS_Sober, tbHighlight, TColor{0xCDD6E1}},  // 1.375 of the way from the face to the text
      {FS_VectorTransparent, tbHighlight, TColor{0x4060A0}},
      {FS_Pad, {}, TColor{0x574024}},  // the face less 68
      {FS_Pad, tbLightenCaption, TColor{0x776044}},
  };
  for (const auto& [style, options, color] : cases) {
    button.SetLook({.Style = style, .ExtraColor = TColor{0x4060A0}});
    button.SetOptions(options);
    button.SetDown(true);
    EXPECT_TRUE(Shows(*stage.Render(), color)) << int{style} << ", " << options.Bits();
    // Shown as disabled, the caption must lose the colour that was found a moment ago.
    button.SetOptions(options.With(tbShowDisabled));
    EXPECT_FALSE(Shows(*stage.Render(), color)) << int{style} << ", " << options.Bits();
  }
}

TEST_F(ButtonLook, TheLitArrowPointsAtTheMenu) {
  auto& button = Load<TQuickBtn>([](auto& loading) {
    loading.SetStyle(FS_VectorTransparent);
    loading.SetOptions(tbDownArrow);
  });
  stage.SetScale(4);
  button.StartFX(true);
  for (const auto& [side, direction] :
       {std::pair{Popup_Right, TPoint{1, 0}}, {Popup_Bottom, {0, 1}}, {Popup_Top, {0, -1}}}) {
    button.PopupAlign = side;
    const auto picture = stage.Render();
    const TRect box = InkBox(*picture);
    // The base fills the corners of the box that lie behind it.
    const auto cornerInked = [&](int towards) {
      const int x = direction.X * towards > 0 ? box.Right - 2 : box.Left + 1;
      const int y = direction.Y * towards > 0 ? box.Bottom - 2 : box.Top + 1;
      return ColorAt(*picture, x + 2 * std::abs(direction.Y), y + 2 * direction.X) !=
             ControlStage::kBackColor;
    };
    EXPECT_TRUE(cornerInked(-1)) << int{side};
    EXPECT_FALSE(cornerInked(1)) << int{side};
  }
}

// The caption's box is written back, whatever its placement.
TEST(ButtonCaption, IsPlacedByItsAlignmentAndOptions) {
  // The sums beside the rows are decimal and are added to 0x100040: 1 + 40 = 41 = 0x29 gives
  // 0x100069. The row with the ellipsis has 0x100 in place of 0x40. The last row shows that
  // tbTextCenterGlyph wins over tbTextCenterUpper when both are set, adding 40 and not 32.
  const struct {
    TTextAlign Align;
    TTransBtnOptions Options;
    std::uint32_t Flags;
  } cases[] = {
      {ttaTopLeft, {}, 0x100040},
      {ttaBottom, tbTextMidEllipsis, 0x100112},
      {ttaBottomRight, {}, 0x100051},
      {ttaRight, tbTextCenterGlyph, 0x100069},                           // 1 + 40
      {ttaBitmapLeft, {tbTextCenterUpper, tbTextFillWidth}, 0x102061},   // 1 + 32
      {ttaBitmapRight, {}, 0x100058},                                    // 24
      {ttaCenter, tbTextCenterUpper, 0x100062},                          // 2 + 32
      {ttaBitmapTop, {tbTextCenterGlyph, tbTextCenterUpper}, 0x10006A},  // 2 + 40
  };
  for (const auto& [align, options, flags] : cases) {
    EXPECT_EQ(ButtonCaptionFlags(options, align).Bits(), flags) << int{align};
  }
}

TEST_F(ButtonLook, PaintEventsReplaceTheCaptionAndComeLast) {
  auto& button = Load<TQuickBtn>([](auto& loading) { loading.SetStyle(FS_VectorTransparent); });
  std::string log;
  button.OnPaintCaption = [&](TComponent&) { log += "caption "; };
  button.OnPaint = [&](TComponent&) { log += button.Canvas().Bitmap() ? "paint " : "blind "; };
  stage.Render();
  button.SetCaption(L"Go");
  // The handler draws nothing itself, so an empty picture proves that the button left the caption
  // to it.
  EXPECT_EQ(InkBox(*stage.Render()), TRect{});
  // The first render had no caption and raised only the paint event. The word blind would mean
  // that the canvas had no bitmap during the event.
  EXPECT_EQ(log, "paint caption paint ");
}

// The see-through option is weighed by the style setter, not when the options change.
TEST_F(ButtonLook, OnlyTheStyleDecidesWhetherItIsSeeThrough) {
  auto& button = Load<TQuickBtn>([](auto& loading) { loading.SetStyle(FS_Plain); });
  button.SetOptions(tbTransparent);
  EXPECT_FALSE(button.Transparent());
  // Setting the style that it already has is not skipped: it weighs the options anew.
  button.SetStyle(FS_Plain);
  EXPECT_TRUE(button.Transparent());
  button.SetOptions({});
  EXPECT_TRUE(button.Transparent());
  button.SetStyle(FS_Plain);
  EXPECT_FALSE(button.Transparent());
}

TEST_F(ButtonLook, ACheckBoxIsBornSeeThroughWithoutTheStyleSetter) {
  TVectorCheckBox box;
  EXPECT_EQ(box.Style(), FS_VectorTransparent);
  EXPECT_EQ(box.Look().ExtraColor, clNone);
  EXPECT_TRUE(box.Options().Has(tbTransparent));
  EXPECT_TRUE(box.Transparent());
  // Only the style setter asks for painting without a device context.
  EXPECT_FALSE(box.QuickFlags().Has(qfNoCanvasDC));
  // Here too the same style is set again, and the call still takes effect.
  box.SetStyle(FS_VectorTransparent);
  EXPECT_TRUE(box.QuickFlags().Has(qfNoCanvasDC));
}

TEST_F(ButtonLook, TheCheckIsSizedByFontAndHeightUnlessItIsGivenASize) {
  auto& box = Load<TVectorCheckBox>([](auto&) {});
  const int line = box.QuickFont().GetLineHeight(1);
  ASSERT_GT(line, 10);
  EXPECT_EQ(box.GlyphSize().X, line);
  // Each row is the height, the given size and the result. Without a given size a height of 8
  // holds the check down to 8, and one of 200 takes it to 50. A given 50 stands even where the
  // button is only 8 high.
  const std::array<int, 3> cases[] = {{8, 0, 8}, {200, 0, 50}, {8, 50, 50}};
  for (const auto& [height, given, expected] : cases) {
    box.SetHeight(height);
    box.CheckSize = given;
    // CheckSize is a plain field, so nothing happens on assignment; this call works out the
    // glyph's size from it.
    box.UpdateCheckSize();
    EXPECT_EQ(box.GlyphSize(), (TPoint{expected, expected}));
  }
  // A new size is only taken, not shown: loading and rescaling repaint anyway.
  stage.ShowOnScreen();
  // Clears what showing the stage left pending, so that the empty area below speaks for
  // UpdateCheckSize alone.
  stage.Update();
  box.CheckSize = 20;
  box.UpdateCheckSize();
  EXPECT_EQ(stage.PendingArea(), TRect{});
  box.CheckSize = 50;
  box.UpdateCheckSize();
  // The given size grows with the scale: 50 × 1.5 = 75.
  stage.SetScale(1.5);
  EXPECT_EQ(box.GlyphSize().X, 75);
}

TEST_F(ButtonLook, EveryCheckStyleHasItsOwnLookOffAndOn) {
  auto& box = Load<TVectorCheckBox>([](auto& loading) { loading.CheckSize = 16; });
  for (const int scale : {1, 2}) {
    stage.SetScale(scale);
    // The check starts 4 inside the button's left edge, at 10 + 4 = 14, and is centred in its
    // height: 10 + (30 - 16) / 2 = 17.
    const TRect glyph = TRect::Sized(14 * scale, 17 * scale, 16 * scale, 16 * scale);
    std::set<std::vector<std::uint32_t>> looks;
    for (int style = VCS_RoundLed; style <= VCS_RoundLed3; ++style) {
      for (const bool on : {false, true}) {
        SCOPED_TRACE(testing::Message() << "style " << style << " at scale " << scale);
        box.CheckStyle = static_cast<TVectorCheckBoxCheckStyle>(style);
        box.SetChecked(on);
        const auto picture = stage.Render();
        // One pixel allows for soft edges; VCS_Glimra may reach 4 pixels beyond the glyph, times
        // the scale.
        const int reach = style == VCS_Glimra ? 4 * scale : 1;
        EXPECT_TRUE(RectContainsRect(glyph.Inflated(reach, reach), InkBox(*picture)));
        const TColor center = ColorAt(*picture, 20 * scale, 25 * scale);
        // Only a check that is on has clearly more red than blue near its middle, in whichever
        // style.
        EXPECT_EQ(center.Red() > center.Blue() + 20, on);
        // Fully on, the flat square has become a circle.
        if (style != VCS_Flat || !on) {
          EXPECT_TRUE(looks.insert(ColorsOf(*picture)).second);
        }
      }
    }
  }
}

TEST_F(ButtonLook, OnlyTwoRoundLightsTakeTheRingColor) {
  auto& box = Load<TVectorCheckBox>([](auto&) {});
  const TButtonLook plain = box.Look();
  // Differs from the plain look in the ring colour alone, so a changed picture can have no other
  // cause.
  TButtonLook ringed = plain;
  ringed.ExtraColor = TColor{0x00FF00};
  for (int style = VCS_RoundLed; style <= VCS_RoundLed3; ++style) {
    box.CheckStyle = static_cast<TVectorCheckBoxCheckStyle>(style);
    box.SetLook(plain);
    const auto before = ColorsOf(*stage.Render());
    box.SetLook(ringed);
    EXPECT_EQ(before != ColorsOf(*stage.Render()), style == VCS_RoundLed || style == VCS_RoundLed3);
  }
}

TEST_F(ButtonLook, ALightFadesWithTheEffect) {
  auto& box = Load<TVectorCheckBox>([](auto& loading) {
    loading.CheckSize = 16;
    loading.SetFXType(FX_Blend);
  });
  stage.ShowOnScreen();
  int red = stage.RenderedAt(22, 25).Red();
  // The press takes its first step at once, so even the first reading has to be brighter than the
  // one before the loop. The exchange hands back the last value and stores the new one, which
  // makes each frame compete with the frame before.
  for (box.SetChecked(true); IsAnimating(); StepAnimations()) {
    const int now = stage.RenderedAt(22, 25).Red();
    EXPECT_GT(now, std::exchange(red, now));
  }
  EXPECT_GT(red, 200);
}

TEST(CheckMark, AFlatOneLeavesRoundJoinsBehind) {
  const auto afterMark = [](TVectorCheckBoxCheckStyle style, Join before) {
    const auto picture = ControlStage(80, 40).Render();
    TVectorRenderer& renderer = picture->GetRenderer();
    // The join is set before the mark and not touched after it. If the mark left it alone, the two
    // calls would draw different peaks.
    renderer.SetLineJoin(before);
    PaintCheckMark(*picture, {style, TRect::Sized(2, 2, 16, 16), 1, 1});
    renderer.SetLineColor(ToRenderer(clWhite).Opaque());
    // A thick line with a sharp bend at (50, 8) makes the kind of join plain to see.
    renderer.SetLineWidth(8);
    renderer.BeginPath();
    renderer.MoveTo(30, 35);
    renderer.LineTo(50, 8);
    renderer.LineTo(70, 35);
    renderer.Render(RenderMode::Stroke);
    std::vector<std::uint32_t> line;  // right of the mark, whose own outline may differ
    // The mark ends at x = 18, so starting at 24 keeps its own pixels out of the comparison.
    for (int y = 0; y < 40; ++y) {
      for (int x = 24; x < 80; ++x) line.push_back(ColorAt(*picture, x, y).Bits);
    }
    return line;
  };
  for (const auto style : {VCS_Flat, VCS_FlatRound}) {
    EXPECT_EQ(afterMark(style, Join::Miter), afterMark(style, Join::Round)) << style;
  }
}

TEST(CheckMark, AFlatRoundOneFillsAWideCellAsAnEllipse) {
  const auto picture = ControlStage(60, 40).Render();
  const TRect cell = TRect::Sized(10, 12, 36, 16);
  PaintCheckMark(*picture, {VCS_FlatRound, cell, 1, 0});
  const TRect ink = InkBox(*picture);
  EXPECT_TRUE(RectContainsRect(cell.Inflated(1, 1), ink));
  // A circle would be no wider than the cell's height of 16, so this width shows that the shape
  // was stretched to the 36.
  EXPECT_GT(ink.Width(), 33);
}

TEST(CheckMark, ALightStartsANewShapeWithoutALinePaint) {
  for (int style = VCS_RoundLed; style <= VCS_RoundLed3; ++style) {
    const auto picture = ControlStage(60, 40).Render();
    TVectorRenderer& renderer = picture->GetRenderer();
    renderer.SetLineColor(ToRenderer(clWhite).Opaque());
    const auto mark = static_cast<TVectorCheckBoxCheckStyle>(style);
    PaintCheckMark(*picture, {mark, TRect::Sized(2, 2, 16, 16), 1, 0});
    // Only the width is set after the mark, not the colour. Whether the line shows therefore
    // depends on the line paint that the mark left behind.
    renderer.SetLineWidth(4);
    renderer.StrokeLine(30, 20, 55, 20);
    // The flat ones draw with a line colour of their own, which stays.
    const bool lined = mark == VCS_Flat || mark == VCS_FlatRound;
    // The line covers (42, 20), while (42, 5) is bare background; the two differ only if the line
    // was drawn.
    EXPECT_EQ(ColorAt(*picture, 42, 20) != ColorAt(*picture, 42, 5), lined) << style;
  }
}

TEST(CheckMark, ATinyOneStaysSmallAndLeavesTheRendererUpright) {
  for (int style = VCS_RoundLed; style <= VCS_RoundLed3; ++style) {
    // The sizes include -1 and 0, for which drawing nothing is accepted as well.
    for (int size = -1; size < 7; ++size) {
      const auto picture = ControlStage(40, 40).Render();
      const TRect rect = TRect::Sized(15, 15, size, size);
      PaintCheckMark(*picture, {static_cast<TVectorCheckBoxCheckStyle>(style), rect, 2, 0.5f});
      const TRect ink = InkBox(*picture);
      EXPECT_TRUE(ink == TRect{} || RectContainsRect(rect.Inflated(4, 4), ink)) << style;

      picture->GetRenderer().SetFillColor(ToRenderer(clWhite).Opaque());
      // One pixel at the origin lands there only if the mark took back every rotation or shift
      // that it applied to the renderer.
      picture->GetRenderer().FillRectangle(0, 0, 1, 1);
      EXPECT_EQ(ColorAt(*picture, 0, 0), clWhite) << style;
    }
  }
}

}  // namespace
}  // namespace tidewell
