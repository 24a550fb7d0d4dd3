/*
 * Adds a highlight to the pixels that are already in the canvas bitmap, within its clip rectangle.
 * Paint() lights a small area itself and hands a large one to thread jobs, each of which takes a
 * band of rows in PaintJob(). Both ways end in PaintStrip(), which derives the light from the size
 * of the control and not of the band, so that the bands join into one ellipse.
 */
#include "controls/decor/vector_gradient.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "graphics/dib/dib_scopes.h"

namespace tidewell {
namespace {

constexpr TColor kDefaultColor{0xA0A0A0A0};
constexpr int kMinParallelSize = 200;  // below it, waking the threads costs more than it saves
constexpr float kTopLineBoost = 1.175f;

}  // namespace

TVectorGradient::TVectorGradient()
    : jobs_(AcquireThreadJobs(kOneJobPerThread, 0, MethodOf<&TVectorGradient::PaintJob>(this))) {
  ChangeQuickFlags({qfTransparent, qfNoFlicker});
  SetSolid(false);
  SetColor(kDefaultColor);
}

// The jobs hold a callback bound to this object, so they are given up before it goes.
TVectorGradient::~TVectorGradient() { ReleaseThreadJobs(jobs_); }

void TVectorGradient::SetStyle(TVectorGradientStyle style) {
  if (std::exchange(style_, style) != style) Invalidate();
}

void TVectorGradient::Paint() {
  TDIB* bitmap = Canvas().Bitmap();
  if (!bitmap || style_ != VG_SpotLight) return;
  bitmap->ResetDitherOrigin();
  // Set before the jobs start, as they all draw into this one bitmap, and held until they are
  // done.
  const ScopedPixelMode mode(*bitmap, TDIBPixelMode::Area);
  const TRect clip = bitmap->GetClipRect();
  if (jobs_ && clip.Width() >= kMinParallelSize && clip.Height() >= kMinParallelSize) {
    RunThreadJobs(*jobs_);
  } else {
    PaintStrip(*bitmap, clip);
  }
}

// The last job also takes the rows that are left over.
void TVectorGradient::PaintJob(TThreadJobItem* job) {
  TDIB& bitmap = *Canvas().Bitmap();
  const auto index = static_cast<int>(job->Index);
  TRect strip = bitmap.GetClipRect();
  // With 203 rows and 4 jobs each band has 50 rows; the last starts at row 150 and keeps the
  // clip's bottom, which makes 53.
  const int rows = strip.Height() / job->Jobs->Count;
  strip.Top += index * rows;
  if (index < job->Jobs->Count - 1) strip.Bottom = strip.Top + rows;
  PaintStrip(bitmap, strip);
}

void TVectorGradient::PaintStrip(TDIB& bitmap, TRect strip) const {
  const float halfWidth = std::max(1.0f, static_cast<float>(Width()) / 2);
  // For a control of 200 by 100 the radius is 141.4 and the aspect 1, and a bottom corner, 100
  // across and 100 down from the top middle, lies just that far away.
  const float radius = halfWidth * std::numbers::sqrt2_v<float> * Radius;
  const float aspect = static_cast<float>(Height()) / halfWidth * Aspect;
  const auto light = [&](int top, int bottom, float lightness) {
    bitmap.FillEllipseHighlight({strip.Left, top, strip.Right, bottom}, XOffset + halfWidth,
                                YOffset, radius, aspect, ToPixel(Color()), lightness);
  };
  // A strip that ends above row 0 would light rows of the strip below it, which lights them too.
  light(strip.Top, std::min(strip.Bottom, 1), kTopLineBoost * Lightness);
  light(std::max(strip.Top, 1), strip.Bottom, Lightness);
}

}  // namespace tidewell
