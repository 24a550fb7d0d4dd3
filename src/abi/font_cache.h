#pragma once

// Fonts as ViduvOrizEridu_x64.dll offers them. The order of the virtual operations and the layout
// of the records are the binary interface. GUI thread only.

#include <cstddef>
#include <cstdint>

#include "abi/color.h"
#include "abi/flags.h"
#include "abi/rect.h"

namespace tidewell {

// How far outlines are bent to meet the pixel grid.
enum TQFHinting : std::uint16_t {
  QFH_None,      // not at all: text can sit and glide between pixels
  QFH_Default,   // as light, and horizontal strokes cover whole rows
  QFH_Light,     // the baseline, the x-height and the cap height lie on pixel edges
  QFH_Internal,  // strokes of both directions meet the grid, and glyphs start on whole pixels
  QFH_LCD,       // as default: text may end up on a translucent window, where fringes would show
};

// What is done to the text's coverage before it is blended.
enum TQFFilter : std::uint16_t {
  QFF_None,       // the exact area
  QFF_Default,    // a little more body and contrast
  QFF_Sharper,    // much more contrast
  QFF_Smoother,   // softened edges
  QFF_Greyscale,  // more body, with every grey level kept
  QFF_Blur,
  QFF_LightShadow,
  QFF_StrongShadow,
  QFF_Glow,     // the text in a halo of its own colour
  QFF_OutGlow,  // the halo alone
};

enum class FontFlags : std::uint32_t {
  Glyphs = 0x20,     // holds pictures, not letters: its body height is half its height
  Unkerned = 0x100,  // neighbours are never drawn closer together
};

// A placement or an ellipsis is a value of its field rather than a bit: compare `flags & mask`.
enum class TextFlags : std::uint32_t {
  Left = 0,
  Right = 0x1,
  CenterH = 0x2,
  HorizontalMask = 0x3,

  Top = 0,
  Baseline = 0x8,  // the first baseline lies on the rectangle's top edge
  Bottom = 0x10,
  CenterV = 0x18,      // centres text in mixed case
  CenterUpper = 0x20,  // centres the capitals
  CenterGlyph = 0x28,  // centres the ink of this very text
  VerticalMask = 0x38,

  EndEllipsis = 0x40,
  StartEllipsis = 0xC0,
  PathEllipsis = 0x100,  // cuts the middle, and spares a path's file name for as long as it can
  EllipsisMask = 0x1C0,

  WordWrap = 0x800,
  FillWidth = 0x2000,  // spreads the letters, by at most MaxXSpacing each
  NoPrefix = 0x8000,   // "&" is a character; otherwise it underlines the next one, and "&&" is "&"
  Backdrop = 0x20000,  // marks a pass that another will cover; it is drawn like any other
  ClipToRect = 0x40000,  // the caller's work: it narrows the destination
  MeasureOnly = 0x80000,
  ReturnLayout = 0x100000,  // writes back the box of the advances and lines
  ReturnInk = 0x200000,     // writes back the box of the outlines; with ReturnLayout, of both
  KeepInside = 0x2000000,   // moves the text so that its ink stays in the rectangle where it can
};

using TTextFlags = Flags<TextFlags>;

constexpr TTextFlags operator|(TextFlags a, TextFlags b) { return {a, b}; }

inline constexpr TTextFlags kTextWriteBack = TextFlags::ReturnLayout | TextFlags::ReturnInk;

// An edge this far away is never reached by any text.
inline constexpr double kOpenTextEdge = 1048576;

// Text is drawn at this opacity where it should look solid: what exceeds 256 goes to the edges.
inline constexpr int kSolidTextOpacity = 272;

#pragma pack(push, 4)

struct TQuickFontParams {
  std::int32_t Reserved = 0;
  float Height = 16;       // of the em, in pixels
  float Aspect = 1;        // horizontal stretch
  float Weight = 0;        // pixels added to upright strokes of small text; more in large text
  float WeightAspect = 0;  // the share of Weight that horizontal strokes get
  float Italic = 0;        // the shear is tan(Italic) / π
  float Sharpness = 1;     // the contrast of edges
  TQFFilter Filter = QFF_Default;
  TQFHinting Hinting = QFH_Default;
  Flags<FontFlags> Options;
  // The library ignores the rest: spacing travels with each request.
  double XSpacing = 0;     // pixels between letters
  double YSpacing = 1;     // a factor on the distance between lines
  double MaxXSpacing = 8;  // the limit of TextFlags::FillWidth
  double YOffset = 0;      // pixels that drawn text is moved down
};

struct TFontRenderRequest {
  std::int32_t Reserved = 0;
  void* Pixels = nullptr;   // the clip's first pixel: premultiplied blue, green, red, alpha
  std::int32_t Stride = 0;  // bytes
  std::int32_t ClipWidth = 0;
  std::int32_t ClipHeight = 0;
  TRectD Rect;                    // relative to the clip
  const wchar_t* Text = nullptr;  // zero-terminated
  TPixelColor Color;
  std::int32_t Opacity = 0;  // 256 is full
  TTextFlags Layout;
  double XSpacing = 0;
  double YSpacing = 1;
  double MaxXSpacing = 0;
};

#pragma pack(pop)

// In pixels.
struct TFontMetricsRecord {
  float Height = 0;
  float Ascent = 0;
  float Descent = 0;
  float BodyHeight = 0;  // the x-height
  float CapHeight = 0;   // the base of the italic shift
  float LineHeight = 0;
  float Reserved = 0;
};

// One face at one size and style.
class TCacheFont {
 public:
  virtual void Release() = 0;
  virtual void Reserved1() {}
  virtual void Reserved2() {}
  virtual void Render(TFontRenderRequest* request) = 0;
  virtual void GetMetrics(TFontMetricsRecord* metrics) = 0;

 protected:
  ~TCacheFont() = default;
};

struct TFontCacheStats {
  std::int32_t Faces = 0;
  std::int32_t Fonts = 0;
};

// The exports, each named as its type without "Function". `path` is in the system's code page; a
// file that is missing or damaged gives a substitute face, and only lack of memory gives nil.
using FontCache_AcquireFontFunction = TCacheFont*(const char* path, const TQuickFontParams* params);
using FontCache_CleanUpFunction = void();  // drops whatever nobody holds
using FontCache_GetStatsFunction = void(TFontCacheStats* stats);

static_assert(sizeof(TQuickFontParams) == 68 && offsetof(TQuickFontParams, Filter) == 28 &&
              offsetof(TQuickFontParams, XSpacing) == 36);
static_assert(sizeof(TFontRenderRequest) == 100 && offsetof(TFontRenderRequest, Rect) == 24 &&
              offsetof(TFontRenderRequest, Layout) == 72);
static_assert(sizeof(TFontMetricsRecord) == 28 && offsetof(TFontMetricsRecord, BodyHeight) == 12);

}  // namespace tidewell
