// Small helpers for tests that look at the video page directly.
#pragma once

#include <cstdint>
#include <string>

#include "core/cp437.hpp"
#include "platform/video.hpp"

namespace weza::test {

// Every cell a different character/attribute pair, with background bits set so that a shadow
// shows.
inline void fill_pattern(platform::VideoPage& page) {
  for (int i = 0; i < platform::VideoPage::kCells; ++i)
    page.cell(i) = platform::Cell{static_cast<std::uint8_t>('!' + i % 90),
                                  static_cast<std::uint8_t>(0x10 | (i * 37 % 240))};
}

// Columns from..to of a row as UTF-8.
inline std::string cols_text(const platform::VideoPage& page, int row, int from, int to) {
  std::string out;
  for (int c = from; c <= to; ++c) cp437::append_utf8(out, page.at({Row{row}, Col{c}}).ch);
  return out;
}

// Rows top..bottom, columns from..to, as UTF-8 lines each ended by a newline, so that a box is
// compared with one multi-line golden string.
inline std::string block_text(const platform::VideoPage& page, int top, int bottom, int from,
                              int to) {
  std::string out;
  for (int r = top; r <= bottom; ++r) out += cols_text(page, r, from, to) + "\n";
  return out;
}

}  // namespace weza::test
