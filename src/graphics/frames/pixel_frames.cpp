/*
 * Paints bevelled button frames and quick borders from the outside in. Each style is a short
 * recipe for an EdgePen, whose edge calls use up the rectangle ring by ring, so their order
 * decides which line lies outermost and what remains for the face. The recipes know nothing of the
 * target: the pen carries a painter that fills either a bitmap or a canvas's device context.
 */
#include "graphics/frames/pixel_frames.h"

#include "graphics/dib/dib.h"
#include "graphics/env/disp_metrics.h"
#include "graphics/frames/edge_pen.h"
#include "graphics/frames/gdi_drawing.h"
#include "platform/gui/canvas.h"

namespace tidewell {
namespace {

// The painter holds the bitmap by reference, so the pen must not outlive it.
EdgePen PenOn(TDIB& bitmap, const TRect& rect) {
  return {rect, [&bitmap](const TRect& area, TColor color) {
            bitmap.FillRectAlpha(area, SolidPixel(color));
          }};
}

void FillGradient(const EdgePen& pen, TColor top, TColor bottom) {
  const int rows = pen.Rest().Height();
  // One row would make the divisor below zero. With 5 rows the weights are 0, 64, 128, 192 and
  // 256.
  if (rows < 2) return;
  for (int row = 0; row < rows; ++row) {
    pen.FillRows(row, 1, BlendColors(bottom, top, row * 256 / (rows - 1)));
  }
}

// A face whose upper half catches the light.
void RaisedPad(EdgePen& pen, const TShadedColor& colors, bool down) {
  // Counted before the edges take their share: a rest 21 high gives 9 lit rows, and 10 when down,
  // which moves the light a row lower.
  const int litRows = Round((pen.Rest().Height() - 3) * 0.5) + down;
  if (down) {
    pen.TopLeft(colors.Darker);
    pen.BottomRight(colors.Shade(-0.72f));
  } else {
    pen.Edges(colors.Lighter, colors.Darker);
    pen.TopLeftGlint(colors.Shade(1.65f));
    pen.BottomRight(colors.Shade(0.25f));
    pen.BottomRightGlint(colors.Shade(0.55f));
  }
  pen.Fill(ColorAddAmount(colors.Color, -4));
  // These rows paint over the plain fill, and the single row after them softens the step from the
  // lit half to the lower one.
  pen.FillRows(0, litRows, ColorAddAmount(colors.Color, down ? 4 : 5));
  pen.FillRows(litRows, 1, ColorAddAmount(colors.Color, -2));
}

void Brel3D(EdgePen& pen, const TShadedColor& colors, bool down) {
  // The black lines come off first, so the pad is laid out inside them.
  pen.BottomRight(clBlack);
  if (down) pen.TopLeft(clBlack);
  RaisedPad(pen, colors, down);
}

// The faint groove inside a raised edge.
void Groove(EdgePen& pen, const TShadedColor& colors, float glint) {
  pen.Edges(colors.Shade(-0.3f), colors.Shade(0.25f));
  pen.BottomRightGlint(colors.Shade(glint));
}

void BrelFlat(EdgePen& pen, const TShadedColor& colors, bool down) {
  if (down) {
    pen.TopLeft(clBlack);
    pen.Edges(colors.Darker, colors.Darker);
  } else {
    pen.Edges(colors.Lighter, colors.Darker);
    pen.TopLeftGlint(colors.Shade(1.75f));
    Groove(pen, colors, 0.55f);
  }
  pen.Fill(colors.Color);
}

void BrelFlatOld(EdgePen& pen, const TShadedColor& colors, bool down) {
  if (!down) return BrelFlat(pen, colors, false);
  pen.TopLeft(colors.Darker);
  pen.Fill(colors.Color);
}

void BrelGradient(EdgePen& pen, const TShadedColor& colors, bool down) {
  if (down) {
    // Where fewer than two rows are left, FillGradient paints nothing and this black stays.
    pen.Fill(clBlack);
    pen.Edges(clBlack, clBlack);
    pen.TopLeft(colors.Darker);
    FillGradient(pen, colors.Shade(0.5f), colors.Shade(-0.5f));
  } else {
    pen.BottomRight(clBlack);
    pen.Edges(colors.Lighter, colors.Darker);
    Groove(pen, colors, 0.5f);
    FillGradient(pen, colors.Shade(0.55f), colors.Shade(-0.1f));
  }
}

void Raised(EdgePen& pen, const TShadedColor& colors, bool down) {
  pen.Edges(down ? colors.Darker : colors.Lighter, down ? colors.Lighter : colors.Darker);
  pen.Fill(colors.Color);
}

void Engraved(EdgePen& pen, const TShadedColor& colors, bool down) {
  // The outer ring is the same in both states; pressing changes only what lies inside it.
  pen.Edges(colors.Darker, colors.Lighter);
  if (down) {
    pen.TopLeft(clBlack);
  } else {
    pen.Edges(colors.Lighter, colors.Darker);
  }
  pen.Fill(colors.Color);
}

void FlatBorder(EdgePen& pen, const TShadedColor& colors, bool down) {
  const int width = MainDispMetrics.LineWidth;
  pen.Edges(clBlack, clBlack, width);
  if (down) {
    pen.TopLeft(colors.Darker, width);
  } else {
    pen.Edges(colors.Shade(1.4f), colors.Shade(1.4f), width);
  }
  pen.Fill(colors.Color);
}

// A dark pane that deepens toward the bottom, with bright edges.
void Glass(const EdgePen& pen, const TShadedColor& colors, bool down) {
  const TRect rect = pen.Rest();
  const int lastRow = rect.Height() - 1;
  // Makes `light` fall from 1 to 0.375 over the pane whatever its height. At the last row that
  // darkens by Round(0.859 * 14) = 12 levels, plus the fixed 16. A single row has no span to
  // divide by.
  const float step = lastRow > 0 ? 1 / (lastRow * 0.8f) : 0;
  const TColor base = ColorAddAmount(colors.Color, down ? 16 : 0);
  const int sunk = down ? -6 : 0;
  for (int row = 0; row <= lastRow; ++row) {
    const float light = 1 - row * step / 2;
    const TColor pane = ColorAddAmount(base, -Round((1 - light * light) * 14) - 16);
    const bool edge = row == 0 || row == lastRow;
    const bool besideEdge = row == 1 || row == lastRow - 1;
    // The whole row gets the bright side colour first; the fill after it leaves one pixel of that
    // at each end.
    pen.FillRows(row, 1, ColorAddAmount(pane, sunk + 16 + 12 * edge));
    // The flags count as 0 or 1: while up, the first row gets -18 + 34 + 2 = 18 and a middle one
    // -18.
    pen.Fill({rect.Left + 1, rect.Top + row, rect.Right - 1, rect.Top + row + 1},
             ColorAddAmount(pane, sunk - 18 + 34 * edge + 10 * besideEdge + 2 * (row <= 2)));
  }
}

void BlackGlass(EdgePen& pen, const TShadedColor& colors) {
  pen.Edges(colors.Shade(0.7f), clBlack);
  pen.TopLeftGlint(colors.Shade(2));
  pen.Edges(clBlack, colors.Shade(-0.7f));
  pen.BottomRightGlint(colors.Color);
  pen.Fill(clBlack);
}

void DrawBorder(TQuickBorderStyle style, EdgePen pen, const TShadedColor& colors) {
  constexpr float kGlint = 1.75f;
  if (style == bsRaised) {
    pen.Edges(colors.Lighter, colors.Darker);
    pen.TopLeftGlint(colors.Shade(kGlint));
  } else if (style == bsSingle || style == bsDouble) {
    pen.Edges(colors.Darker, colors.Lighter);
    pen.BottomRightGlint(colors.Shade(kGlint));
  } else if (style == bsFlatSingle || style == bsFlatDouble) {
    pen.Edges(colors.Lighter, colors.Lighter);
  }
  // For the double borders this ring falls inside the one above; for bsBlack it is the only one.
  if (style == bsBlack || style == bsDouble || style == bsFlatDouble) pen.Edges(clBlack, clBlack);
}

}  // namespace

void DrawCanvasBtnFrame(TBtnFrameStyle style, TDIB& bitmap, const TRect& rect,
                        const TShadedColor& colors, bool down) {
  EdgePen pen = PenOn(bitmap, rect);
  switch (style) {
    case FS_Brel3D:
    case FS_Brel3D2: return Brel3D(pen, colors, down);
    case FS_BrelFlat: return BrelFlat(pen, colors, down);
    case FS_BrelFlat2: return RaisedPad(pen, colors, down);
    case FS_BrelGradient: return BrelGradient(pen, colors, down);
    case FS_Raised: return Raised(pen, colors, down);
    case FS_Engraved: return Engraved(pen, colors, down);
    case FS_Plain: return pen.Fill(colors.Color);
    case FS_FlatBorder: return FlatBorder(pen, colors, down);
    case FS_Glass: return Glass(pen, colors, down);
    case FS_Glass2: return BlackGlass(pen, colors);
    case FS_BrelFlatOld: return BrelFlatOld(pen, colors, down);
    default: return;
  }
}

void DrawQuickBorder(TQuickBorderStyle style, TCanvas& canvas, const TRect& rect,
                     const TShadedColor& colors) {
  // Any fill made this way changes the device context's background colour.
  DrawBorder(style, {rect, std::bind_front(FillRectColor, canvas.Handle())}, colors);
}

void DrawQuickBorderDIB(TQuickBorderStyle style, TDIB& bitmap, const TRect& rect,
                        const TShadedColor& colors) {
  DrawBorder(style, PenOn(bitmap, rect), colors);
}

}  // namespace tidewell
