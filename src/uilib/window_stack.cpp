// The window stack: saved rectangles back to back in one fixed buffer, never allocating.
#include <algorithm>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "uilib/windows.hpp"

namespace weza::uilib {

using namespace weza::literals;

void WindowStack::open(platform::VideoPage& page, ScreenRect rect) {
  const int cells = rect.width > 0 && rect.height > 0 ? rect.width * rect.height : 0;
  const int first = index_[static_cast<std::size_t>(depth_)];
  // All open windows together hold at most 3999 cells; the index table has room for 9 levels.
  if (first + cells > kBufferCells || depth_ >= kLevels) buffer_full(page);
  rect_copy(page, rect,
            std::span<std::uint16_t>(buffer_).subspan(static_cast<std::size_t>(first),
                                                      static_cast<std::size_t>(cells)),
            Copy::Save);
  index_[static_cast<std::size_t>(depth_ + 1)] = first + cells;
  rows_[static_cast<std::size_t>(depth_)] =
      cells > 0 ? Rows{rect.top_left.row, rect.bottom_row()} : Rows{};
  ++depth_;
  note_box_rows(page);
}

void WindowStack::note_box_rows(platform::VideoPage& page) const {
  platform::VideoPage::RowSet covered;
  for (int level = 1; level < depth_; ++level) {
    const Rows& r = rows_[static_cast<std::size_t>(level)];
    // Only the part on the page counts: a message box's shadow row falls below row 25.
    for (int row = std::max(r.first, 1); row <= std::min(r.last, platform::VideoPage::kRows); ++row)
      covered.set(static_cast<std::size_t>(row - 1));
  }
  page.set_box_rows(covered);
}

void WindowStack::close(platform::VideoPage& page, ScreenRect rect) {
  if (depth_ <= 1) return;
  --depth_;
  const int first = index_[static_cast<std::size_t>(depth_)];
  const int saved = index_[static_cast<std::size_t>(depth_ + 1)] - first;
  // A caller that passes a bigger rectangle than it opened gets only what was saved.
  rect_copy(page, rect,
            std::span<std::uint16_t>(buffer_).subspan(static_cast<std::size_t>(first),
                                                      static_cast<std::size_t>(saved)),
            Copy::Restore);
  note_box_rows(page);
}

void WindowStack::buffer_full(platform::VideoPage& page) {
  static constexpr auto kMessage = "Window-Pufferspeicher zu klein"_cp437;
  page.clear(0x07);
  fast_print(page, {Row{12}, Col{25}}, kMessage, 0x07);
  throw FatalExit{cp437::to_utf8(kMessage), 1};
}

}  // namespace weza::uilib
