// The number of the error an operation raised, 0 when it raised none: for tables of refusals.
#pragma once

#include <functional>

#include "core/fault.hpp"

namespace weza::test {

inline int fault_of(const std::function<void()>& op) {
  try {
    op();
  } catch (const Fault& f) {
    return f.number;
  }
  return 0;
}

}  // namespace weza::test
