// The clean-up of a scope that an exception leaves: it runs then and only then, before the
// handler that catches the exception, and the exception goes on unchanged.
#include "core/scope_guard.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/fault.hpp"

namespace weza::test {
namespace {

// Runs body inside a guarded scope; tells how often the clean-up ran and what reached the
// caller.
struct Outcome {
  int undone = 0;
  int fault = 0;  // the number of the fault that left the scope, 0 for none
};

Outcome guarded(const std::function<void()>& body) {
  Outcome out;
  try {
    const ScopeFail undo{[&] { ++out.undone; }};
    body();
  } catch (const Fault& f) {
    out.fault = f.number;
  }
  return out;
}

// Runs body from the destructor of an object that an exception (fault 1) unwinds.
struct RunsWhileUnwinding {
  std::function<void()> body;
  ~RunsWhileUnwinding() { body(); }
};

Outcome guarded_while_unwinding(const std::function<void()>& body) {
  Outcome out;
  try {
    const RunsWhileUnwinding unwound{[&] { out = guarded(body); }};
    throw_fault(1);
  } catch (const Fault&) {
  }
  return out;
}

struct GuardCase {
  const char* name;
  bool while_unwinding;        // the scope runs in a destructor while fault 1 unwinds
  std::function<void()> body;  // what the scope does
  Outcome expected;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
  *os << c.name;
}

class ScopeFails : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ScopeFails, RunWhenAnExceptionLeavesTheScopeOnly) {
  const GuardCase& c = GetParam();
  const Outcome got = c.while_unwinding ? guarded_while_unwinding(c.body) : guarded(c.body);
  EXPECT_EQ(got.undone, c.expected.undone);
  EXPECT_EQ(got.fault, c.expected.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ScopeFails,
    ::testing::Values(
        GuardCase{"NormalEnd", false, [] {}, {0, 0}},
        GuardCase{"Fault", false, [] { throw_fault(err::kFileNotFound); }, {1, err::kFileNotFound}},
        GuardCase{"FaultCaughtInsideTheScope",
                  false,
                  [] {
                    try {
                      throw_fault(err::kDeviceIo);
                    } catch (const Fault&) {
                    }
                  },
                  {0, 0}},
        // A destructor's scope that ends normally keeps what it did although fault 1 unwinds.
        GuardCase{"NormalEndWhileUnwinding", true, [] {}, {0, 0}},
        GuardCase{
            "FaultWhileUnwinding", true, [] { throw_fault(err::kDiskFull); }, {1, err::kDiskFull}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScopeFail, GivesBackBeforeTheHandlerSeesTheState) {
  int state = 0;
  int seen_by_handler = -1;
  try {
    state = 1;
    const ScopeFail give_back{[&] { state = 0; }};
    state = 2;
    throw_fault(err::kBadFileName);
  } catch (const Fault&) {
    seen_by_handler = state;
  }
  EXPECT_EQ(seen_by_handler, 0);
}

}  // namespace
}  // namespace weza::test
