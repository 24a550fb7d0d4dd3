/*
 * Checks the two-stage smoother: SetupSmoother turns a time in steps into a decay,
 * InitSmootherState puts the state at a value, and SmootherStep moves it toward a target.
 */
#include "core/dsp/smoother.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace tidewell {
namespace {

TEST(Smoother, FirstStepFromRest) {
  const double decay = std::pow(0.01, std::sqrt(2) / 100);
  const struct {
    // Covered is the share of the way made in one step, the product of both stages' shares. Time 1
    // gives a decay of 0.01, so 0.99 * 0.99; time 0 jumps.
    double Time, Covered;
  } cases[] = {{0, 1}, {1, 0.99 * 0.99}, {100, (1 - decay) * (1 - decay)}};
  for (const auto& [time, covered] : cases) {
    TSmootherCoefs coefs;
    TSmootherState state{.Stages = {5, 5}};
    SetupSmoother(coefs, SmootherMode::TwoStage, time);
    InitSmootherState(state, 10);
    EXPECT_NEAR(SmootherStep(coefs, state, 11), 10 + covered, 1e-12);
  }
}

TEST(Smoother, EachStageTakesTheTimeOverRootTwo) {
  for (const double time : {1.2, 7.0, 100.0}) {
    TSmootherCoefs coefs;
    SetupSmoother(coefs, SmootherMode::TwoStage, time);
    // 1.2 over root two is about 0.85 and is raised to 1 step.
    const double stageTime = std::max(time * (1 / std::sqrt(2.0)), 1.0);
    EXPECT_EQ(coefs.Decay, std::exp(std::log(0.01) / stageTime)) << time;
  }
}

TEST(Smoother, ArrivesInAboutItsTimeWithoutOvershoot) {
  TSmootherCoefs coefs;
  TSmootherState state;
  SetupSmoother(coefs, SmootherMode::TwoStage, 100);
  double value = 0;
  for (int step = 0; step < 100; ++step) {
    const double next = SmootherStep(coefs, state, 1);
    ASSERT_GT(next, value);
    value = next;
  }
  EXPECT_NEAR(value, 0.99, 0.002);
}

}  // namespace
}  // namespace tidewell
