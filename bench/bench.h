/*
 * Times a piece of work with the steady clock and prints the result as one aligned row. Time
 * repeats the work in batches through TimeOnce and returns seconds per call, which callers scale
 * to their own unit before passing the value to a report function. A missed goal changes the
 * printed verdict and nothing else: no exception, no exit code.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string_view>

namespace tidewell::bench {

// The seconds that `work` takes once.
inline double TimeOnce(auto&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The seconds that one call of `work` takes: the best of several batches, since whatever else the
// machine does can only add time.
inline double Time(auto&& work) {
  constexpr double kBatchSeconds = 0.01;
  constexpr int kBatches = 20;
  int calls = 1;
  // The batch refers to `calls` itself, so doubling the count lengthens the same batch. Work of 3
  // ms is tried 1, 2 and 4 times, and the 12 ms of the last try end the search.
  const auto batch = [&] {
    for (int i = 0; i < calls; ++i) work();
  };
  while (TimeOnce(batch) < kBatchSeconds) calls *= 2;
  double best = std::numeric_limits<double>::max();
  for (int i = 0; i < kBatches; ++i) best = std::min(best, TimeOnce(batch));
  return best / calls;
}

inline void Heading(const char* title) { std::printf("\n%s\n", title); }

inline void Report(std::string_view what, double value, const char* unit,
                   const char* verdict = "") {
  // A string_view need not end in a null, so its length is passed along as the precision, which
  // printf expects as an int.
  std::printf("  %-56.*s %10.2f %-9s %s\n", static_cast<int>(what.size()), what.data(), value, unit,
              verdict);
}

inline void ReportAgainst(std::string_view what, double value, const char* unit, const char* bound,
                          double goal, bool met) {
  char verdict[64];
  std::snprintf(verdict, sizeof verdict, "goal: %s %g, %s", bound, goal, met ? "met" : "MISSED");
  Report(what, value, unit, verdict);
}

inline void ReportAtLeast(std::string_view what, double value, const char* unit, double goal) {
  ReportAgainst(what, value, unit, "at least", goal, value >= goal);
}

inline void ReportAtMost(std::string_view what, double value, const char* unit, double goal) {
  ReportAgainst(what, value, unit, "at most", goal, value <= goal);
}

}  // namespace tidewell::bench
