/*
 * Measures how long the engine takes per frame next to a scalar engine, what a decaying tail, a
 * tempo change and a long grain window cost, and how much memory a prepared engine holds. The
 * patches build on each other, from the initial one through panned banks to the heaviest. Wherever
 * a patch is loaded, Prepare has set the sample rate and block size first. Blocks are rendered one
 * after another on the same engine, so its state carries over from call to call.
 */
#include <string>
#include <vector>

#include "bench.h"
#include "core/engine/grain.h"
#include "support/engine_rig.h"
#include "support/heap_watch.h"
#include "support/scalar_engine.h"

namespace tidewell {
namespace {

using enum ParamKind;

constexpr int kRate = 48000;
constexpr int kBlock = 512;

// Spreads the banks evenly: the times rise by 250 from 480, and the three pans by 20 from -70, so
// that bank 7 ends at 2230 and 70.
Patch PannedPatch() {
  Patch patch = InitialPatch();
  for (int bank = 0; bank < kBankCount; ++bank) {
    patch.Banks[bank].Enabled = true;
    patch.Params[ParamIndex(Time, bank)] = 480 + 250 * bank;
    for (const ParamKind pan : {InPan, FbPan, OutPan}) {
      patch.Params[ParamIndex(pan, bank)] = 20 * bank - 70;
    }
  }
  return patch;
}

Patch HeaviestPatch() {
  Patch patch = PannedPatch();
  patch.Oversampling = true;
  for (int bank = 0; bank < kBankCount; ++bank) {
    BankSettings& settings = patch.Banks[bank];
    // The types run from 1 to 7 here and from 7 to 1 in the feedback, so type 0 never occurs. Bank
    // 0 gets 1 and 7, bank 3 gets 4 twice.
    settings.InFilter = {static_cast<FilterType>(1 + bank % 7), 2};
    settings.FbFilter = {static_cast<FilterType>(7 - bank % 7), 2};
    settings.GrainDivision = 4;
    settings.GrainShape = 40;
  }
  return patch;
}

void Prepare(auto& engine) {
  engine.SetSampleRate(kRate);
  engine.SetMaxBlock(kBlock);
}

double NanosecondsPerFrame(auto& engine) {
  const Audio in = Noise(kBlock);
  Audio out(kBlock);
  // A block that takes 51.2 us comes to 100 ns per frame. The buffers are made outside the timed
  // work.
  return bench::Time([&] { engine.RenderEffect(in.data(), out.data(), kBlock); }) / kBlock * 1e9;
}

void CompareWithScalar(const std::string& name, const Patch& patch) {
  EngineRig rig;
  ScalarEngine scalar;
  Prepare(rig.Engine);
  Prepare(scalar);
  rig.Load(patch);
  scalar.Load(patch);
  const double fast = NanosecondsPerFrame(rig.Engine);
  const double plain = NanosecondsPerFrame(scalar);
  bench::Report(name, fast, "ns/frame");
  bench::Report("  scalar rendering", plain, "ns/frame");
  // A ratio of the two times: 300 ns against 100 ns is a speed-up of 3, which just meets the goal.
  bench::ReportAtLeast("  speed-up", plain / fast, "x", 3);
}

// The dearest of the first thirty seconds of a tail, against a loud second. Each second counts with
// its fastest block, which drops what the rest of the machine added.
double TailAgainstLoud() {
  EngineRig loud, tail;
  const Audio noise = Noise(kBlock);
  const Audio silence(kBlock);
  Audio out(kBlock);
  const auto timeBlock = [&](EngineRig& rig, const Audio& in) {
    return bench::TimeOnce([&] { rig.Engine.RenderEffect(in.data(), out.data(), kBlock); });
  };
  // Both engines first play the same second of noise, so the tail has something to decay from and
  // the two start out alike.
  for (EngineRig* rig : {&loud, &tail}) {
    Prepare(rig->Engine);
    rig->Load(HeaviestPatch());
    rig->Render(Noise(kRate));
  }
  double dearest = 0;
  for (int second = 0; second < 30; ++second) {
    double loudTime = std::numeric_limits<double>::max();
    double tailTime = loudTime;
    // 48000 / 512 is cut to 93 blocks, slightly less than a second. Loud and silent blocks
    // alternate, so that a slow spell of the machine tends to hit both.
    for (int block = 0; block < kRate / kBlock; ++block) {
      loudTime = std::min(loudTime, timeBlock(loud, noise));
      tailTime = std::min(tailTime, timeBlock(tail, silence));
    }
    // The ratio is taken within each second and the largest is kept, so one dear stretch of the
    // tail shows even if the others are cheap.
    dearest = std::max(dearest, tailTime / loudTime);
  }
  return dearest;
}

// For this long the audio thread may have to wait.
double LongestEdit() {
  EngineRig rig;
  Prepare(rig.Engine);
  rig.Load(HeaviestPatch());
  int turn = 0;
  // Alternates between 121 and 120, so from the second call on the tempo always differs from the
  // one before.
  return bench::Time([&] { rig.Engine.SetTempo(++turn % 2 == 0 ? 120 : 121); });
}

// The longest grain that a free time makes: two seconds at 192 kHz, oversampled, in one grain.
double LongestGrainWindow(float shape) {
  constexpr std::size_t kLongestGrain = 2 * 192000 * 2;
  // 768,000 samples, allocated once outside the timed work, so that building the window is all
  // that counts.
  std::vector<float> window(kLongestGrain);
  return bench::Time([&] { BuildGrainWindow(window, shape); });
}

double AudioMemory() {
  // Has to be read before the rig exists. The engine object itself lies on the stack, where the
  // heap count misses it, so its size is added at the end.
  const std::size_t before = heapWatch.LiveBytes;
  EngineRig rig;
  Prepare(rig.Engine);
  return static_cast<double>(heapWatch.LiveBytes - before + sizeof rig.Engine);
}

}  // namespace
}  // namespace tidewell

int main() {
  using namespace tidewell;
  bench::Heading("Engine, at 48 kHz in blocks of 512 frames");
  CompareWithScalar("initial patch", InitialPatch());
  CompareWithScalar("eight panned banks", PannedPatch());
  CompareWithScalar("eight banks, triple filters, grain, oversampling", HeaviestPatch());
  // A tenth is allowed for the noise of the measurement.
  bench::ReportAtMost("  decaying tail against a loud signal", TailAgainstLoud(), "x", 1.1);
  bench::Report("  tempo change", LongestEdit() * 1e3, "ms");
  bench::Report("  longest grain window, unbent", LongestGrainWindow(0) * 1e3, "ms");
  bench::Report("  longest grain window, bent", LongestGrainWindow(0.3125f) * 1e3, "ms");
  bench::ReportAtMost("audio memory of the initial patch", AudioMemory() / (1 << 20), "MB", 1);
}
