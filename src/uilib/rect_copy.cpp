// Rectangle copy between the linear video page and a caller's buffer.
#include "uilib/windows.hpp"

namespace weza::uilib {

// Saves screen cells to buf row by row, or writes them back, one 16-bit word per cell, stopping
// when buf runs out.
void rect_copy(platform::VideoPage& page, ScreenRect rect, std::span<std::uint16_t> buf,
               Copy direction) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const int start = platform::VideoPage::index(rect.top_left);
  std::size_t b = 0;
  for (int r = 0; r < rect.height; ++r) {
    for (int c = 0; c < rect.width; ++c, ++b) {
      if (b >= buf.size()) return;
      const int at = start + r * platform::VideoPage::kCols + c;
      // A skipped cell still uses its buffer slot, keeping save and restore aligned. Only the
      // linear index is checked, so columns past the right edge run into the next row.
      if (at < 0 || at >= platform::VideoPage::kCells) continue;
      platform::Cell& cell = page.cell(at);
      if (direction == Copy::Save) {
        buf[b] = static_cast<std::uint16_t>(cell.attr << 8 | cell.ch);
      } else {
        cell.ch = static_cast<std::uint8_t>(buf[b] & 0xFF);
        cell.attr = static_cast<std::uint8_t>(buf[b] >> 8);
      }
    }
  }
}

}  // namespace weza::uilib
