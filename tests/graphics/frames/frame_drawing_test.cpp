#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/base/scope_guard.h"
#include "graphics/dib/dib_scopes.h"
#include "graphics/env/disp_metrics.h"
#include "graphics/frames/arrow.h"
#include "graphics/frames/frame_look.h"
#include "graphics/frames/gdi_drawing.h"
#include "graphics/frames/pixel_frames.h"
#include "graphics/frames/vector_frames.h"
#include "platform/gui/canvas.h"

namespace tidewell {
namespace {

constexpr TColor kGround{0xA0A0A0};
constexpr TColor kFace{0x808080};
constexpr TShadedColor kShades{kFace, TColor{0x585858}, TColor{0xA8A8A8}, 40};

struct Sheet : TDIB {
  Sheet() : TDIB(80, 50, 32, Storage::MemoryOnly) {
    FillRectAlpha(GetBounds(), ToPixel(kGround).Opaque());
  }
  int Level(int x, int y) const { return GetPixel(x, y).Green(); }

  // One letter for each pixel of the top-left corner; '?' for a level that has none.
  std::string Picture(int width, int height, const std::map<int, char>& letters) const {
    std::string text;
    for (int y = 0; y < height; ++y, text += ' ') {
      for (int x = 0; x < width; ++x) {
        text += letters.contains(Level(x, y)) ? letters.at(Level(x, y)) : '?';
      }
    }
    return text;
  }
};

TBtnFrameParams Frame(TBtnFrameStyle style, TQuickBorderStyle border, float amount = 0) {
  return {.Color = kFace,
          .BackColor = kGround,
          .ExtraColor = TColor{0x2040C0},
          .Amount = amount,
          .Rect = {0, 0, 60, 30},
          .Style = style,
          .Border = BorderStyleToEx(border)};
}

void DrawAnyStyle(TBtnFrameParams params, TDIB& bitmap) {
  if (params.Style > FS_VectorTransparent) return DrawBtnFrame(params, bitmap);
  DrawCanvasBtnFrame(params.Style, bitmap, RoundedRect(params.Rect), kShades, params.Amount > 0);
}

TEST(Frames, EveryStyleStaysOpaqueInsideItsRectangleWhereverItLies) {
  constexpr TPoint kPlace{10, 8};
  TDispMetrics doubled;
  doubled.SetUniformPPI(2 * kDesignPPI);
  const TDispMetrics* const scales[] = {&DefaultDispMetrics, &doubled};
  for (const TDispMetrics* metrics : scales) {
    const ScopedValue lines(MainDispMetrics, *metrics);
    for (int style = FS_Brel3D; style <= FS_Pad2Color; ++style) {
      if (style == FS_VectorTransparent) continue;
      for (const TQuickBorderStyle border : {bsMiterSingle, bsDouble, bsOutlineDouble}) {
        SCOPED_TRACE(testing::Message() << "style " << style << ", border " << int{border}
                                        << ", scale " << metrics->Scale);
        TBtnFrameParams params = Frame(static_cast<TBtnFrameStyle>(style), border, 0.5f);
        params.Corners = {BC_Rounded_Medium, BC_Square, BC_Arrow_Out_H, BC_Pad_Light};
        params.Metrics = metrics;
        Sheet byOrigin;
        Sheet byRect;
        {
          const ScopedOrigin origin(byOrigin, kPlace);
          DrawAnyStyle(params, byOrigin);
        }
        params.Rect = params.Rect.Offset(kPlace.X, kPlace.Y);
        DrawAnyStyle(params, byRect);

        // The outer line of a pad lies beyond the one line's width that a pad makes room for.
        const int overhang = style == FS_Pad && border == bsOutlineDouble;
        const TRect allowed = RoundedRect(params.Rect).Inflated(overhang, overhang);
        int changed = 0;
        for (int y = 0; y < byRect.GetHeight(); ++y) {
          for (int x = 0; x < byRect.GetWidth(); ++x) {
            ASSERT_NEAR(byRect.Level(x, y), byOrigin.Level(x, y), 2) << x << ", " << y;
            ASSERT_EQ(byRect.GetPixel(x, y).Alpha(), 255);
            if (byRect.Level(x, y) == kGround.Green()) continue;
            ASSERT_TRUE(RectContainsPoint(allowed, {x, y})) << x << ", " << y;
            ++changed;
          }
        }
        EXPECT_GT(changed, 100);
      }
    }
  }
}

// Only +0 is at rest: a double border casts its shadow there (or always, under the styles that stay
// raised), and the panel tab's border is then only 43/256 below its face. That border is a black
// veil: with the ground's y of 160 × 16384, d = y(ground) × 256 − min(y(face) × (256 − L),
// y(ground) × 196), and its alpha d div y(ground) is 85 for L = 43 and 99 for L = 60.
TEST(VectorFrames, OnlyAPositiveZeroAmountIsAtRest) {
  const struct {
    TBtnFrameStyle Style;
    TQuickBorderStyle Border;
    float Amount;
    float ShadowDrop;
    float Thickness;
  } doubles[] = {{FS_Sober, bsDouble, 0.0f, 0.25f, 1.75f},
                 {FS_Sober, bsDouble, -0.0f, 0, 1},
                 {FS_Sober, bsDouble, 0.5f, 0, 1},
                 {FS_Sober, bsOpaqueDoubleAlt, 0.0f, 0.8f, 1.2f},
                 {FS_SoberCombo, bsDouble, -0.0f, 0.25f, 1.75f},
                 {FS_Pad2Color, bsOpaqueDoubleAlt, 1, 0.8f, 1.2f},
                 {FS_Sober, bsOutlineDouble, 0.0f, 0, 2}};
  for (const auto& [style, border, amount, drop, thickness] : doubles) {
    const FrameLook look = LookOf(Frame(style, border, amount));
    SCOPED_TRACE(testing::Message() << "style " << style << ", amount " << amount);
    ASSERT_TRUE(look.Border);
    EXPECT_EQ(look.Border->ShadowDrop, drop);
    EXPECT_EQ(look.Border->Thickness, thickness);
  }
  for (const auto& [amount, alpha] : {std::pair{0.0f, 85}, {-0.0f, 99}, {-0.5f, 99}, {1, 99}}) {
    EXPECT_EQ(LookOf(Frame(FS_PanelTab, bsSingle, amount)).Border->Color.Alpha(), alpha) << amount;
  }
}

// An outline's rim is LW − 0.40710678118000004 wide, or 1.6 scaled less 0.70710678118 for a double
// border; at rest, the fading outlines are not drawn, but any other amount draws them.
TEST(VectorFrames, OutlinesHaveTheirOwnRimWidth) {
  TDispMetrics doubled;
  doubled.SetUniformPPI(2 * kDesignPPI);
  for (const TDispMetrics* metrics :
       {&DefaultDispMetrics, static_cast<const TDispMetrics*>(&doubled)}) {
    TBtnFrameParams params = Frame(FS_SoberOutline, bsSingle);
    params.Metrics = metrics;
    const double lineWidth = metrics->LineWidth;
    EXPECT_EQ(LookOf(params).RimWidth, static_cast<float>(lineWidth - 0.40710678118000004));
    params.Border = BorderStyleToEx(bsDouble);
    EXPECT_EQ(LookOf(params).RimWidth, static_cast<float>(1.6f * metrics->Scale - 0.70710678118));
  }
  for (const TBtnFrameStyle style : {FS_SoberOutlineTransparent, FS_SoberPlainFadeIn}) {
    EXPECT_FALSE(LookOf(Frame(style, bsSingle, 0.0f)).Visible);
    EXPECT_TRUE(LookOf(Frame(style, bsSingle, -0.0f)).Visible);
    EXPECT_TRUE(LookOf(Frame(style, bsSingle, 0.001f)).Visible);
  }
}

// A shade step is the luminance (0.299 R + 0.587 G + 0.114 B) / 256 × 3.85, its weights in single
// precision and the sum in double; the two-colour pad's body, 0x47423A, has 0.25069531457847916.
TEST(VectorFrames, TheShadeStepFollowsTheLuminance) {
  EXPECT_EQ(ShadeStepOf(ToRenderer(TColor{0x47423A})),
            static_cast<float>(0.25069531457847916 * 3.85));
  EXPECT_EQ(ShadeStepOf(ToRenderer(TColor{0x808080})),
            static_cast<float>((0.001167968730442226 * 128 + 0.002292968798428774 * 128 +
                                0.00044531250023283064 * 128) *
                               3.85));
  EXPECT_EQ(ShadeStepOf(ToRenderer(TColor{0x0000FF})),
            static_cast<float>(0.001167968730442226 * 255 * 3.85));
}

TEST(VectorFrames, LayBorderRimAndFaceOnWholePixels) {
  // The step is 128 / 256 × 3.85, so the rim is 128 + 28. The border is 60/256 below that, 119.4,
  // which the opaque kind reaches in whole levels from 160 and the other with an alpha of 64.
  for (const TQuickBorderStyle border : {bsOpaqueSingle, bsSingle}) {
    Sheet sheet;
    TBtnFrameParams params = Frame(FS_SoberFlat, border);
    DrawBtnFrame(params, sheet);
    EXPECT_EQ(sheet.Level(30, 0), 120);
    EXPECT_EQ(sheet.Level(30, 1), 156);
    EXPECT_EQ(sheet.Level(30, 2), 128);
    EXPECT_EQ(sheet.Level(59, 15), 120);
    EXPECT_EQ(RoundedRect(params.Rect), (TRect{1, 1, 59, 29}));
  }
}

TEST(VectorFrames, SoberIsLitFromAboveUntilPressed) {
  Sheet up;
  Sheet down;
  DrawAnyStyle(Frame(FS_Sober, bsSingle, 0), up);
  DrawAnyStyle(Frame(FS_Sober, bsSingle, 1), down);
  constexpr double kStep = 1.925;
  EXPECT_NEAR(up.Level(30, 1), 128 + 18.4 * kStep, 1);
  EXPECT_NEAR(up.Level(30, 28), 128 - 6 * kStep, 1);
  EXPECT_NEAR(down.Level(30, 1), 128 - 18 * kStep, 1);
  EXPECT_GT(up.Level(30, 3), up.Level(30, 26) + 20);
}

TEST(VectorFrames, HiddenStylesDrawNothingYetKeepTheirContentInPlace) {
  for (const TBtnFrameStyle style : {FS_SoberOutlineFill, FS_SoberPlainFadeIn}) {
    Sheet sheet;
    TBtnFrameParams hidden = Frame(style, bsDouble, 0);
    TBtnFrameParams shown = Frame(style, bsDouble, 1);
    DrawBtnFrame(hidden, sheet);
    EXPECT_EQ(sheet.Picture(60, 30, {{0xA0, '.'}}).find('?'), std::string::npos);
    DrawBtnFrame(shown, sheet);
    EXPECT_EQ(hidden.Rect, shown.Rect);
  }
}

// The content room (1, 1, 59, 29) loses a pixel of scale on each side, and the box, 16 levels below
// the face, leaves the 13 pixels at its right for the arrow.
TEST(VectorFrames, DistinctArrowBoxesTheTextAndHandsBackItsRoom) {
  Sheet sheet;
  TBtnFrameParams params = Frame(FS_DistinctArrow, bsSingle);
  DrawBtnFrame(params, sheet);
  EXPECT_EQ(RoundedRect(params.Rect), (TRect{2, 2, 58, 28}));
  EXPECT_EQ(sheet.Level(4, 4), kFace.Green() - 16);
  EXPECT_EQ(sheet.Level(44, 25), kFace.Green() - 16);
  EXPECT_NE(sheet.Level(46, 15), kFace.Green() - 16);
}

TEST(VectorFrames, ABlackFaceKeepsItsBorder) {
  Sheet sheet;
  TBtnFrameParams params = Frame(FS_SoberFlat, bsSingle);
  params.Color = clBlack;
  DrawBtnFrame(params, sheet);
  EXPECT_EQ(sheet.Level(30, 0), 0);
}

// Its halves are thinner than their rims are deep, and their long sides all but parallel.
TEST(VectorFrames, AFlatPadGrowsNoSpikes) {
  Sheet sheet;
  TBtnFrameParams params = Frame(FS_Pad2Color, bsSingle);
  params.Corners = AllCorners(BC_Bean_V);
  params.Rect = {12, 12, 42, 22};
  DrawBtnFrame(params, sheet);
  sheet.FillRectAlpha({11, 11, 43, 23}, ToPixel(kGround));
  EXPECT_EQ(sheet.Picture(80, 50, {{0xA0, '.'}}).find('?'), std::string::npos);
}

TEST(VectorFrames, CanFollowThePathThatTheRendererHolds) {
  Sheet sheet;
  sheet.GetRenderer().AddEllipse(15, 15, 10, 10, Winding::Clockwise);
  TBtnFrameParams params = Frame(FS_SoberPlain, bsNone);
  params.Corners = kCornersOfCurrentPath;
  DrawBtnFrame(params, sheet);
  EXPECT_EQ(sheet.Level(15, 15), kFace.Green());
  EXPECT_EQ(sheet.Level(40, 15), kGround.Green());
}

// The halves of a two-colour pad are far thinner than the pad, and a corner radius below zero
// would turn their corners inward into loops that reach out beyond the frame.
TEST(VectorFrames, AThinTwoColourPadStaysInsideItsFrame) {
  TDispMetrics doubled;
  doubled.SetUniformPPI(2 * kDesignPPI);
  const std::pair<const TDispMetrics*, float> cases[] = {
      {&DefaultDispMetrics, 5}, {&DefaultDispMetrics, 6},
      {&DefaultDispMetrics, 7}, {&doubled, 8},
      {&doubled, 10},           {&doubled, 12}};
  for (const auto& [metrics, height] : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << metrics->Scale << ", height " << height);
    const ScopedValue lines(MainDispMetrics, *metrics);
    Sheet sheet;
    TBtnFrameParams params = Frame(FS_Pad2Color, bsSingle);
    params.Rect = {10, 10, 36, 10 + height};
    params.Corners = AllCorners(BC_Pad_Light);
    params.Metrics = metrics;
    const TRect frame = RoundedRect(params.Rect);
    DrawBtnFrame(params, sheet);
    int outside = 0;
    for (int y = 0; y < sheet.GetHeight(); ++y) {
      for (int x = 0; x < sheet.GetWidth(); ++x) {
        outside += !RectContainsPoint(frame, {x, y}) && sheet.Level(x, y) != kGround.Green();
      }
    }
    EXPECT_EQ(outside, 0);
  }
}

TEST(PixelFrames, MatchTheirPictures) {
  const std::map<int, char> letters{{0xA0, '.'}, {0, '#'},   {128, 'c'}, {88, 'D'},  {168, 'L'},
                                    {198, '*'},  {194, '*'}, {116, 'd'}, {138, 'l'}, {150, '+'},
                                    {133, '^'},  {126, '-'}, {124, 'v'}, {99, 'p'},  {132, 'u'},
                                    {184, 'h'},  {208, 'G'}, {156, 'g'}, {100, 's'}, {148, 'P'},
                                    {108, 'b'},  {134, 'm'}, {121, 'n'}};
  const struct {
    TBtnFrameStyle Style;
    bool Down;
    const char* Picture;
  } cases[] = {
      {FS_Raised, true, "DDDDDL DccccL DccccL DccccL DccccL DccccL LLLLLL "},
      {FS_BrelFlat, false, "*LLLLD LdddlD LdcclD LdcclD LdcclD Llll+D DDDDDD "},
      {FS_BrelFlat, true, "###### #DDDDD #DcccD #DcccD #DcccD #DcccD #DDDDD "},
      {FS_BrelFlat2, false, "*LLLLD L^^^lD L^^^lD L---lD LvvvlD Llll+D DDDDDD "},
      {FS_Engraved, true, "DDDDDL D####L D#cccL D#cccL D#cccL D#cccL LLLLLL "},
      {FS_Brel3D, false, "*LLLD# L^^lD# L^^lD# L--lD# Lll+D# DDDDD# ###### "},
      {FS_Brel3D, true, "###### #DDDD# #Duup# #Duup# #D--p# #Dppp# ###### "},
      {FS_BrelGradient, false, "LLLLD# LddlD# Ld+lD# LdvlD# LllPD# DDDDD# ###### "},
      {FS_BrelGradient, true, "###### #DDDD# #DPPP# #Dmmm# #Dnnn# #Dbbb# ###### "},
      {FS_FlatBorder, false, "###### #hhhh# #hcch# #hcch# #hcch# #hhhh# ###### "},
      {FS_FlatBorder, true, "###### #DDDD# #Dccc# #Dccc# #Dccc# #Dccc# ###### "},
      {FS_Glass2, false, "Ggggg# g###s# g###s# g###s# g###s# gsssc# ###### "},
      {FS_BrelFlatOld, false, "*LLLLD LdddlD LdcclD LdcclD LdcclD Llll+D DDDDDD "},
      {FS_BrelFlatOld, true, "DDDDDD Dccccc Dccccc Dccccc Dccccc Dccccc Dccccc "},
      {FS_Sober, false, "...... ...... ...... ...... ...... ...... ...... "},
  };
  for (const auto& [style, down, picture] : cases) {
    Sheet sheet;
    DrawCanvasBtnFrame(style, sheet, {0, 0, 6, 7}, kShades, down);
    EXPECT_EQ(sheet.Picture(6, 7, letters), picture) << int{style};
  }

  Sheet onBitmap;
  Sheet onCanvas;
  DrawQuickBorderDIB(bsDouble, onBitmap, {0, 0, 5, 5}, kShades);
  DrawQuickBorder(bsDouble, onCanvas.GetCanvas(), {0, 0, 5, 5}, kShades);
  GdiFlush();
  EXPECT_EQ(onBitmap.Picture(5, 5, letters), "DDDDL D###L D#.#L D###L LLLL* ");
  EXPECT_EQ(onCanvas.Picture(5, 5, letters), onBitmap.Picture(5, 5, letters));

  FrameFillRect(onCanvas.GetCanvas(), {0, 0, 5, 5}, clBlack, kFace);
  DrawCanvas3DEdges(onCanvas.GetCanvas(), {1, 1, 4, 4}, kShades.Lighter, kShades.Darker);
  GdiFlush();
  EXPECT_EQ(onCanvas.Picture(5, 5, letters), "##### #LLD# #LcD# #DDD# ##### ");
}

// Levels worked out by hand from the row formula: the outer columns, then the ones between. The
// fifth row rounds 10.5 to even.
TEST(PixelFrames, GlassDarkensDownItsRows) {
  const struct {
    bool Down;
    int Sides[6];
    int Middle[6];
  } cases[] = {
      {false, {140, 125, 122, 119, 118, 128}, {130, 103, 90, 85, 94, 116}},
      {true, {150, 135, 132, 129, 128, 138}, {140, 113, 100, 95, 104, 126}},
  };
  for (const auto& [down, sides, middle] : cases) {
    Sheet sheet;
    DrawCanvasBtnFrame(FS_Glass, sheet, {0, 0, 4, 6}, kShades, down);
    for (int row = 0; row < 6; ++row) {
      SCOPED_TRACE(testing::Message() << "down " << down << ", row " << row);
      EXPECT_EQ(sheet.Level(0, row), sides[row]);
      EXPECT_EQ(sheet.Level(1, row), middle[row]);
      EXPECT_EQ(sheet.Level(2, row), middle[row]);
      EXPECT_EQ(sheet.Level(3, row), sides[row]);
      EXPECT_EQ(sheet.Level(4, row), kGround.Green());
    }
  }
}

TEST(Arrow, PointsAtItsAngleFromABaseOnAPixelEdge) {
  Sheet sheet;
  DrawArrowDIB(sheet, {.X = 20, .Y = 20, .Size = 9, .Angle = 0}, TRendererColor{0xFF000000});
  EXPECT_EQ(sheet.Level(17, 20), 0xA0);
  EXPECT_EQ(sheet.Level(18, 17), 0);
  EXPECT_EQ(sheet.Level(21, 20), 0);
  EXPECT_EQ(sheet.Level(22, 17), 0xA0);
  EXPECT_EQ(sheet.Level(23, 20), 0xA0);
}

// Like the frames, a filled arrow hands the renderer back with round joins.
TEST(Arrow, LeavesRoundJoinsBehind) {
  Sheet sheet;
  TVectorRenderer& renderer = sheet.GetRenderer();
  renderer.SetLineJoin(Join::Miter);
  DrawArrowDIB(sheet, {.X = 20, .Y = 20, .Size = 9}, TRendererColor{0xFF000000});
  renderer.BeginPath();
  renderer.MoveTo(40, 10);
  renderer.LineTo(60, 10);
  renderer.LineTo(60, 30);
  renderer.SetLineWidth(6);
  renderer.SetLineColor(TRendererColor{0xFF000000});
  renderer.Render(RenderMode::Stroke);
  // A mitred corner would fill this pixel; a round one reaches only its inner corner.
  EXPECT_GT(sheet.Level(62, 7), 0x60);
  EXPECT_EQ(sheet.Level(59, 9), 0);
}

// A head that is not hollowed closes its base with a straight line back to where it began; every
// filled head is filled under limited mitre joins, and round ones are put back after it.
TEST(Arrow, AStraightBaseIsALineAndTheFillHasLimitedMitres) {
  struct Recorder : TVectorRenderer {
    void MoveTo(double x, double y) override { Log << 'M' << x << ',' << y; }
    void LineTo(double x, double y) override { Log << 'L' << x << ',' << y; }
    void QuadraticTo(double, double, double x, double y) override { Log << 'Q' << x << ',' << y; }
    void CubicTo(double, double, double, double, double, double) override { Log << 'C'; }
    void ClosePath() override { Log << 'Z'; }
    void SetLineJoin(Join join) override { Log << 'J' << static_cast<int>(join); }
    void SetFillColor(TRendererColor) override { Log << 'F'; }
    void Render(RenderMode mode) override { Log << 'R' << static_cast<int>(mode); }
    std::ostringstream Log;
  };
  // Size 9 gives length 5 and a base 2.5 behind the middle; pointing right, the base corner at +5
  // across lies at (20.5 - 2.5, 20.5 + 5).
  const std::pair<float, const char*> cases[] = {{0, "M18,25.5CCL18,25.5ZJ1FR0J2"},
                                                 {0.3f, "M18,25.5CCQ18,25.5ZJ1FR0J2"}};
  for (const auto& [tip, log] : cases) {
    Recorder recorder;
    DrawArrow(recorder, {.X = 20, .Y = 20, .Size = 9, .Tip = tip}, TRendererColor{0xFF000000});
    EXPECT_EQ(recorder.Log.str(), log) << tip;
  }
}

}  // namespace
}  // namespace tidewell
