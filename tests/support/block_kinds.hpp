// The kinds of cell block a typed test of a block scan runs over: the word kind on every machine,
// the SSE2 kind where the machine has it; each named in the test's name.
#pragma once

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/cell_blocks.hpp"

namespace weza::test {

#if defined(__SSE2__)
using BlockKinds = ::testing::Types<engine::cells::WordBlocks, engine::cells::Sse2Blocks>;
#else
using BlockKinds = ::testing::Types<engine::cells::WordBlocks>;
#endif

class BlockName {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, engine::cells::WordBlocks> ? "Words" : "Sse2";
  }
};

}  // namespace weza::test
