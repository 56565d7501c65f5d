// The window stack: saved rectangles back to back in one fixed buffer, never allocating.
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
  reaches_last_row_[static_cast<std::size_t>(depth_)] =
      cells > 0 && rect.bottom_row() >= platform::VideoPage::kRows;
  ++depth_;
  note_last_row(page);
}

void WindowStack::note_last_row(platform::VideoPage& page) const {
  bool any = false;
  for (int level = 1; level < depth_; ++level)
    any = any || reaches_last_row_[static_cast<std::size_t>(level)];
  page.set_box_on_last_row(any);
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
  note_last_row(page);
}

void WindowStack::buffer_full(platform::VideoPage& page) {
  static constexpr auto kMessage = "Window-Pufferspeicher zu klein"_cp437;
  page.clear(0x07);
  fast_print(page, {Row{12}, Col{25}}, kMessage, 0x07);
  throw FatalExit{cp437::to_utf8(kMessage), 1};
}

}  // namespace weza::uilib
