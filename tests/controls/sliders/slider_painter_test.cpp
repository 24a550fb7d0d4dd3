#include <algorithm>
#include <cfenv>
#include <functional>
#include <set>

#include "controls/sliders/slider_fixture.h"
#include "core/base/scope_guard.h"
#include "graphics/dib/renderer_factory.h"
#include "support/specimen.h"

namespace tidewell {
namespace {

struct Family {
  const char* Name;
  int First;
  int Last;
  std::function<void(TSliderLook&, int)> Choose;
  std::size_t Pictures;  // how many of its styles differ on a vertical slider
};

template <class Style>
Family Styles(const char* name, Style TSliderLook::*property, Style first, Style last) {
  return {name, first, last, [=](TSliderLook& look, int style) { look.*property = Style(style); },
          std::size_t(last - first + 1)};
}

Family PointersOn(const char* name, TVectorSliderHandleStyle handle, std::size_t pictures) {
  return {name, VSP_None, VSP_ColorDots,
          [=](TSliderLook& look, int style) {
            look.HandleStyle = handle;
            look.PointerStyle = TVectorSliderPointerStyle(style);
          },
          pictures};
}

std::vector<Family> Families() {
  return {Styles("marks", &TSliderLook::PauseStepStyle, VSPS_None, VSPS_HorseShoe),
          Styles("ruler", &TSliderLook::RulerStyle, VSRU_None, VSRU_InterFill),
          Styles("rail", &TSliderLook::RailStyle, VSR_None, VSR_GaugeDarkCenterAlt),
          Styles("handle", &TSliderLook::HandleStyle, VSH_None, VSH_PointUp),
          PointersOn("cap pointer", VSH_Classic, 12),
          PointersOn("knob pointer", VSH_ChromeKnob, 8),
          PointersOn("block pointer", VSH_Mixer, 6)};
}

class SliderPainting : public Slider {
 protected:
  Specimen Picture() {
    slider.SetLook(look);
    slider.SetVectorOptions(slider.VectorOptions());  // most of a look shows at the next layout
    return Specimen(slider);
  }

  // Paints each style of a family, and counts the different pictures.
  std::size_t PaintInsideOutsideRect(const Family& family) {
    std::vector<Specimen> pictures;
    const TSliderLook common = look;
    for (int style = family.First; style <= family.Last; ++style) {
      family.Choose(look, style);
      const Specimen picture = Picture();
      EXPECT_FALSE(RectIsEmpty(picture.Ink())) << family.Name << ' ' << style;
      EXPECT_TRUE(RectContainsRect(slider.GetRect_Outside(), picture.Ink()))
          << family.Name << ' ' << style;
      if (std::ranges::count(pictures, picture) == 0) pictures.push_back(picture);
    }
    look = common;
    return pictures.size();
  }
};

TEST_F(SliderPainting, EachStyleHasItsOwnPictureInsideTheOutsideRect) {
  slider.SetLook({.PauseStepStyle = VSPS_None,
                  .FillColor = kFill,
                  .RailSize = 4,
                  .RailPressedSize = 6,
                  .HandleSize = 25,
                  .HandleSizeAspect = 0.9f,
                  .HandlePinch = 0.1f,
                  .HandleCornerSize = 0.1f});
  slider.SetPauseSteps({20, 80});
  for (const float scale : {1, 2}) {
    SCOPED_TRACE(scale);
    stage.SetScale(scale);
    look = slider.Look();
    const TSliderLook scaled = look;
    for (const Family& family : Families()) {
      slider.SetValue(50);
      ShowPressed(slider, true);
      EXPECT_EQ(PaintInsideOutsideRect(family), family.Pictures) << family.Name;
      slider.SetValue(0);
      ShowPressed(slider, false);
      PaintInsideOutsideRect(family);
    }
    slider.SetLook(scaled);
  }
  LayFlat();
  look.HandleSize = 25;
  for (const Family& family : Families()) PaintInsideOutsideRect(family);
}

TEST_F(SliderPainting, TinySlidersDrawNothingFarAway) {
  slider.Paint();  // it has no bitmap
  slider.SetPauseSteps({50});
  ShowPressed(slider, true);
  for (const int size : {0, 1, 4}) {
    slider.SetBounds(0, 0, size, size);
    for (const Family& family : Families()) {
      for (int style = family.First; style <= family.Last; ++style) {
        look = {.HandleSize = size};
        family.Choose(look, style);
        EXPECT_TRUE(RectContainsRect(slider.GetSizeRect().Inflated(8, 8), Picture().Ink()))
            << family.Name << ' ' << style;
      }
    }
  }
}

// Without the library the renderer is a stand-in that does no arithmetic of its own, so a division
// by zero or a NaN raised while painting comes from the slider's layout and geometry.
TEST_F(SliderPainting, NoSizeRangeOrHandleMakesTheGeometryDivideByZero) {
  UnbindVectorRenderer();
  const ScopeExit rebind(BindVectorRenderer);
  slider.SetPauseSteps({0, 50});
  for (const int max : {0, 100}) {
    slider.SetMax(max);
    for (const bool flat : {false, true}) {
      slider.Orientation = flat ? trHorizontal : trVertical;
      for (const int size : {0, 1, 4, 40}) {
        slider.SetBounds(0, 0, flat ? 3 * size : size, flat ? size : 3 * size);
        for (const bool pressed : {false, true}) {
          ShowPressed(slider, pressed);
          for (const Family& family : Families()) {
            for (int style = family.First; style <= family.Last; ++style) {
              // The longer handle does not fit on the travel.
              for (const int handle : {size, 4 * size + 1}) {
                std::feclearexcept(FE_ALL_EXCEPT);
                look = {.HandleSize = handle};
                family.Choose(look, style);
                const Specimen picture = Picture();
                EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO | FE_INVALID))
                    << family.Name << ' ' << style << ", handle " << handle << ", size " << size
                    << ", max " << max << (flat ? ", flat" : "") << (pressed ? ", pressed" : "");
              }
            }
          }
        }
      }
    }
  }
}

TEST_F(SliderPainting, RandomLooksAreUsable) {
  std::set<int> handles;
  for (int turn = 0; turn < 400; ++turn) {
    slider.RandomizeLook();
    handles.insert(slider.Look().HandleStyle);
    ASSERT_GT(slider.Layout().TravelLength(), 0);
    const TRect ink = Specimen(slider).Ink();
    ASSERT_FALSE(RectIsEmpty(ink));
    ASSERT_TRUE(RectContainsRect(slider.GetRect_Outside().Inflated(8, 8), ink));
  }
  EXPECT_EQ(*handles.begin(), VSH_Classic);
  EXPECT_EQ(*handles.rbegin(), VSH_PointUp);
}

TEST_F(SliderPainting, FillRunsFromItsAnchorToTheValue) {
  slider.SetValue(80);
  const struct {
    TWheelOptions Options;
    TColor Low, Middle, High;
  } cases[] = {
      {{}, kFill, kFill, kInk}, {wwCentered, kInk, kFill, kInk}, {wwRight, kInk, kInk, kFill}};
  for (const bool flat : {false, true}) {
    if (flat) LayFlat();
    for (const auto& [options, low, middle, high] : cases) {
      slider.SetOptions(options);
      const Specimen picture = Picture();
      const auto railAt = [&](int value) {
        return flat ? picture.At(7 + value, 20) : picture.At(20, 107 - value);
      };
      EXPECT_EQ(railAt(48), low);
      EXPECT_EQ(railAt(51), middle);
      EXPECT_EQ(railAt(95), high);
    }
  }
}

TEST_F(SliderPainting, TicksAndMarksLieOnTheSidesThatThePanLeaves) {
  slider.SetVectorOptions({vwSnapRuler, vwFillRuler});
  slider.SetPauseSteps({50, 80});
  Specimen picture = Picture();
  for (const int x : {10, 29}) {
    EXPECT_NEAR(picture.At(x, 87).Red(), kFill.Red(), 1);
    EXPECT_NEAR(picture.At(x, 27).Red(), kInk.Red(), 1);
    EXPECT_TRUE(picture.IsBlank(x, 26) && picture.IsBlank(x, 28));
  }
  EXPECT_NEAR(picture.At(0, 7).Red(), kInk.Red(), 1);
  EXPECT_TRUE(picture.IsBlank(2, 27)) << "a small tick takes two thirds of the room";
  EXPECT_EQ(picture.At(-3, 57), kFill);
  EXPECT_EQ(picture.At(42, 27), kInk);

  look.RulerPan = -1;
  slider.SetWidth(41);
  picture = Picture();
  EXPECT_TRUE(picture.IsBlank(0, 7) && picture.IsBlank(-3, 57));
  EXPECT_NEAR(picture.At(40, 7).Red(), kInk.Red(), 1);
  // The rail stands where the pan puts it, from 19.5 - 16 to 21.5 - 16, half over two pixels.
  EXPECT_EQ(picture.At(4, 12), kInk);
  for (const int x : {3, 5}) {
    EXPECT_FALSE(picture.IsBlank(x, 12) || picture.At(x, 12) == kInk) << x;
  }
  EXPECT_TRUE(picture.IsBlank(2, 12) && picture.IsBlank(6, 12));
}

// Unlit ticks are in the rail's colour also on a carved plate, which is of that colour itself, so
// that only the lit ones show on it.
TEST_F(SliderPainting, OnACarvedPlateOnlyTheLitTicksShow) {
  look = {.RailStyle = VSR_Carved, .FillColor = kFill, .HandleSize = 15};
  const Specimen picture = Picture();
  EXPECT_EQ(picture.At(10, 13), picture.At(10, 15));
  EXPECT_NEAR(picture.At(10, 15).Red(), kInk.Red(), 1);
  slider.SetVectorOptions(slider.VectorOptions().With(vwFillRuler));
  const TColor lit = Picture().At(10, 101);
  EXPECT_NEAR(lit.Red(), kFill.Red(), 1);
  EXPECT_NEAR(lit.Green(), kFill.Green(), 1);
}

// The ticks start two line widths off the rail's edge, 19 to 21, whatever the rail: the outline of
// a gauge does not push them out.
TEST_F(SliderPainting, TicksKeepTheirGapFromTheRailOfAGauge) {
  for (const auto rail : {VSR_Line, VSR_Gauge}) {
    look.RailStyle = rail;
    const Specimen picture = Picture();
    EXPECT_NEAR(picture.At(16, 17).Red(), kInk.Red(), 1) << int{rail};
    EXPECT_TRUE(picture.IsBlank(17, 17)) << int{rail};
    EXPECT_NEAR(picture.At(23, 17).Red(), kInk.Red(), 1) << int{rail};
    EXPECT_TRUE(picture.IsBlank(23, 12)) << int{rail};
  }
}

TEST_F(SliderPainting, PressColoursAndWidensTheRailExceptOnAPauseStep) {
  look.RailPressedSize = 6;
  ShowPressed(slider, true);
  EXPECT_EQ(Picture().At(17, 82), clWhite);
  slider.SetPauseSteps({50});
  EXPECT_EQ(Picture().At(19, 82), kFill);
  EXPECT_TRUE(Picture().IsBlank(17, 82));
}

// Every level of a fader cap's light is scaled by the cap's brightness, so a black cap is black all
// over, but for the 16 levels at the top of the upper face of the alternative cap.
TEST_F(SliderPainting, BlackAltCapKeepsOnlyTheGlintOfItsUpperFace) {
  look.HandleStyle = VSH_ClassicAlt;
  look.HandleColor = clBlack;
  look.HandleSize = 24;
  look.HandleSizeAspect = 1;
  const Specimen picture = Picture();
  const auto brightest = [&](int top, int bottom) {
    int level = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 10; x < 30; ++x) level = std::max<int>(level, picture.At(x, y).Red());
    }
    return level;
  };
  EXPECT_GE(brightest(46, 57), 10);
  EXPECT_LE(brightest(46, 57), 16);
  EXPECT_EQ(brightest(58, 68), 0);
}

// Whichever way the ticks point, the band between them reaches from the rail's side of the ruler
// to their ends. Row 102 lies half way between a big tick and a small one.
TEST_F(SliderPainting, InterFillRunsFromTheRailSideToTheTicksEnds) {
  look.HandleStyle = VSH_None;
  const struct {
    TVectorSliderRulerStyle Style;
    int Column;
    bool Filled;
  } cases[] = {{VSRU_InterFill, 15, true},
               {VSRU_InterFill, 0, false},
               {VSRU_InterFillIn, 15, true},
               {VSRU_InterFillIn, 4, false}};
  for (const auto& [style, column, filled] : cases) {
    look.RulerStyle = style;
    EXPECT_NE(Picture().IsBlank(column, 102), filled) << int{style} << ", column " << column;
  }

  // The band goes over the ticks, and tints a lit one toward the rail's colour by its 0x38 / 256.
  look.RulerStyle = VSRU_InterFill;
  slider.SetVectorOptions(slider.VectorOptions().With(vwFillRuler));
  const TColor lit = Picture().At(15, 97);  // on the tick at 10
  EXPECT_NEAR(lit.Red(), kFill.Red() + (kInk.Red() - kFill.Red()) * 0x38 / 256.0, 2);
  EXPECT_NEAR(lit.Blue(), kFill.Blue() + (kInk.Blue() - kFill.Blue()) * 0x38 / 256.0, 2);
}

TEST_F(SliderPainting, EmptyRangeHasNoHandle) {
  slider.SetValue(0);
  EXPECT_FALSE(Picture().IsBlank(20, 112));
  slider.SetMax(0);
  EXPECT_TRUE(Picture().IsBlank(20, 112));
  EXPECT_EQ(Picture().At(20, 50), kInk);
}

TEST_F(SliderPainting, BlockHandleReflectsTheFillOnlyWhereItPasses) {
  look.HandleStyle = VSH_Flat;
  const Specimen plain = Picture();
  slider.SetVectorOptions(slider.VectorOptions().With(vwReflection));
  EXPECT_GT(Picture().At(20, 64).Red(), plain.At(20, 64).Red());
  EXPECT_EQ(Picture().At(20, 50), plain.At(20, 50));
}

// The arrow casts its shadow from the bottom of its box, rows 50 to 65, down by the shadow size of
// Round(0.2 x 15) = 3, and not from the arrow's body two pixels inside it.
TEST_F(SliderPainting, ArrowCastsItsShadowFromTheBottomOfItsBox) {
  look.HandleStyle = VSH_PointUp;
  const Specimen picture = Picture();
  EXPECT_FALSE(picture.IsBlank(16, 66));
  EXPECT_TRUE(picture.IsBlank(16, 68));
}

TEST_F(SliderPainting, OwnerAdjustsTheFill) {
  constexpr TColor kGreen{0x00FF00};
  slider.OnAdjustParams = [](TComponent&, TParams_VectorSlider& params) { params.Fill.Start = 20; };
  slider.OnAdjustFilling = [&](TComponent&, TSliderFilling& filling) {
    EXPECT_EQ(filling.Rect, (TRect{19, 20, 21, 108}));
    filling.Color = kGreen;
    filling.Rect.Bottom = 80;
  };
  EXPECT_EQ(Picture().At(20, 22), kGreen);
  EXPECT_EQ(Picture().At(20, 85), kInk);
  look.RailStyle = VSR_Gauge;
  EXPECT_EQ(Picture().At(20, 85), kFill);
}

}  // namespace
}  // namespace tidewell
