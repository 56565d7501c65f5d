// Direct video output (fast print, rectangle copy), the window stack with its fixed 4000-cell
// buffer, and draw box with frame styles, title and shadow.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "input/direct_video.hpp"
#include "platform/video.hpp"

namespace weza::uilib {

// Writes chars from a ScreenPos going right in one attribute; the page is linear, so a run past
// column 80 continues on the next row; cells beyond the page are not written.
using input::fast_print;

enum class Copy { Save, Restore };
// Copies a rectangle between the page and buf (height*width words, low byte char, high byte
// attr, row after row). Rows follow each other on the linear page; cells that fall before the
// page or after row 25 are neither read nor written, but keep their place in buf.
void rect_copy(platform::VideoPage& page, ScreenRect rect, std::span<std::uint16_t> buf,
               Copy direction);

inline constexpr std::array<std::string_view, 4> kFrameStyles = {
    "\xD6\xB7\xD3\xBD\xC4\xBA",  // 1 ╓╖╙╜─║
    "\xD5\xB8\xD4\xBE\xCD\xB3",  // 2 ╒╕╘╛═│
    "\xDA\xBF\xC0\xD9\xC4\xB3",  // 3 ┌┐└┘─│
    "\xC9\xBB\xC8\xBC\xCD\xBA",  // 4 ╔╗╚╝═║
};

// Frame, centred title, blank interior and (with shadow) the darkened row below and column
// right of the box. frame_style 1..4 (others use style 1).
void draw_box(platform::VideoPage& page, ScreenRect box, std::string_view title,
              std::uint8_t frame_attr, std::uint8_t interior_attr, int frame_style, bool shadow);

// What a box with its shadow covers: one row below and one column right of it.
constexpr ScreenRect with_shadow(ScreenRect box) {
  return {box.top_left, Height{box.height + 1}, Width{box.width + 1}};
}

// Column where draw box puts a title of title_length characters: the whole column nearest to
// col + (width - title_length) / 2, a half going to the even neighbour.
int title_column(int col, int width, int title_length);

class WindowStack {
 public:
  static constexpr int kBufferCells = 4000;
  static constexpr int kLevels = 10;

  // Saves the rectangle (and tells the page which rows the open ones cover). A full
  // buffer (or a tenth level) clears the screen, writes "Window-Pufferspeicher zu klein" at row 12,
  // column 25 and ends the program (FatalExit).
  void open(platform::VideoPage& page, ScreenRect rect);
  // Restores the most recently saved rectangle at the given place and pops it. With no window
  // open it does nothing.
  void close(platform::VideoPage& page, ScreenRect rect);
  int depth() const { return depth_; }
  // Buffer index (1-based) where the next saved rectangle goes.
  int next_free() const { return index_[static_cast<std::size_t>(depth_)]; }

 private:
  [[noreturn]] void buffer_full(platform::VideoPage& page);
  void note_box_rows(platform::VideoPage& page) const;

  std::array<std::uint16_t, kBufferCells + 1> buffer_{};  // indexed from 1
  std::array<int, kLevels + 2> index_{0, 1};
  int depth_ = 1;
  // Per level, as index_: the first and last page row of its rectangle (0, 0 for none).
  struct Rows {
    int first = 0;
    int last = 0;
  };
  std::array<Rows, kLevels + 2> rows_{};
};

}  // namespace weza::uilib
