#pragma once

#include <array>
#include <vector>

#include "abi/audio.h"
#include "core/engine/patch.h"

namespace tidewell {

// The effect written out the plainest way: a pass for each step, one sample, channel and filter
// stage at a time. It shares no signal code with DelayEngine and has the same operations, so that
// tests can hold the two against each other and the benchmark has a yardstick. Its tables and
// formulas are deliberately spelled out, parameter kinds by number. It trusts all its arguments.
class ScalarEngine {
 public:
  ScalarEngine();

  void SetSampleRate(int rate);
  void SetMaxBlock(int frames);
  void SetTempo(float beatsPerMinute);
  void SetForcedOversampling(bool forced);
  void ResetAllBanks();
  void SetParameter(int index, int value);
  void Load(const Patch& patch);

  void SetEnabled(int bank, bool enabled);
  void SetFilters(int bank, FilterSettings inFilter, bool inFilterPost, FilterSettings fbFilter);
  void SetDelayMode(int bank, DelayMode mode);
  void SetTempoSync(int bank, bool synced);
  void SetFirstEcho(int bank, bool untouched);
  void SetGrain(int bank, int division, int shape);
  void SetSoloBank(int bank);
  void SetOversampling(bool on);

  void RenderEffect(const TStereoFrame32* source, TStereoFrame32* dest, int length);

  // Left to left, right to right, right to left, left to right.
  using Gains = std::array<float, 4>;
  struct Matrix {
    Gains Target{};
    Gains Current{};
  };
  struct Filter {
    int Stages = 0;
    double B0 = 0, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
    double State[3][2][4] = {};  // by stage and channel: x1, x2, y1, y2
  };
  struct HalfBand {
    double In[2][6] = {};  // by channel and section
    double Out[2][6] = {};
  };

 private:
  struct Bank {
    Matrix InGain, OutGain, FbMatrix;
    float InVolume = 0, OutVolume = 0, ToNext = 0, FbVolume = 0, StereoOffset = 0;
    Filter InFilter, FbFilter;
    std::vector<float> Line;  // interleaved
    int Read = 0, Write = 0;
    int WriteOffset[2] = {};
    float DelaySamples = 0;
    std::vector<float> Window;
    double GrainPeriod = 0, GrainPhase = 0;
  };

  int Param(int bank, int kind) const { return patch_.Params[16 * bank + kind]; }
  void SetupOversampling();
  void Restart();
  void Recompute(int bank, int flags);
  void RecomputeDelay(int bank);
  void Reset(int bank, int flags);
  void RenderBank(int bank, const float* in, float send, int frames);
  void RenderDelay(int bank, int frames);
  void RenderGrain(Bank& bank, int frames);

  Patch patch_;
  std::array<Bank, 8> banks_;
  float dry_ = 0, wet_ = 0, input_ = 0;
  float tempo_ = 140;
  int hostRate_ = 44100, rate_ = 44100, maxBlock_ = 512, factor_ = 1;
  float maxStep_ = 0;
  bool forced_ = false;
  HalfBand up_, down_;
  std::vector<float> in_, sum_, work_, prev_;
};

}  // namespace tidewell
