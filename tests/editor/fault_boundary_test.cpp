// The error boundary of the program's loop: a numbered fault or exhausted memory ends the step
// and reaches the handler as a numbered fault; the handler's answer is the step's result.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "core/fault.hpp"

namespace weza::test {
namespace {

// What the handler saw: -1 when it was not called.
struct Seen {
  int number = -1;
};

int handled(Seen& seen, const Fault& f) {
  seen.number = f.number;
  return 100 + f.number;
}

TEST(FaultBoundary, AStepThatEndsNormallyGivesItsResultAndCallsNoHandler) {
  Seen seen;
  const int r =
      run_handling_faults([] { return 3; }, [&](const Fault& f) { return handled(seen, f); });
  EXPECT_EQ(r, 3);
  EXPECT_EQ(seen.number, -1);
}

TEST(FaultBoundary, ANumberedFaultReachesTheHandlerWhoseAnswerIsTheResult) {
  Seen seen;
  const int r = run_handling_faults([]() -> int { throw_fault(err::kFileNotFound); },
                                    [&](const Fault& f) { return handled(seen, f); });
  EXPECT_EQ(seen.number, err::kFileNotFound);
  EXPECT_EQ(r, 100 + err::kFileNotFound);
}

TEST(FaultBoundary, MemoryRunningOutIsTheOutOfMemoryFault) {
  Seen seen;
  const int r = run_handling_faults([]() -> int { throw std::bad_alloc(); },
                                    [&](const Fault& f) { return handled(seen, f); });
  EXPECT_EQ(seen.number, err::kOutOfMemory);
  EXPECT_EQ(r, 100 + err::kOutOfMemory);
}

TEST(FaultBoundary, OtherExceptionsPassThrough) {
  Seen seen;
  EXPECT_THROW(run_handling_faults(
                   []() -> int {
                     throw FatalExit{"fort", 1};
                   },
                   [&](const Fault& f) { return handled(seen, f); }),
               FatalExit);
  EXPECT_EQ(seen.number, -1);
}

}  // namespace
}  // namespace weza::test
