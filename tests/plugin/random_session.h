#pragma once

namespace tidewell {

// A host and a user who do all that they can, in any order, to a few sounding instances. The test
// fails when a value or a state is lost. The order is the same each time; --gtest_random_seed=N
// gives another.
void RunRandomSession(int steps);

}  // namespace tidewell
