// The entry point of tests that need the process-wide state: they run between the plug-in's own
// start-up and shut-down, so they exercise the real order.

#include <gtest/gtest.h>

#include "plugin/start_up.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  tidewell::StartUp();
  const int result = RUN_ALL_TESTS();
  tidewell::ShutDown();
  return result;
}
