// Fast print over the linear 80x25 page.
#include "input/direct_video.hpp"

namespace weza::input {

void fast_print(platform::VideoPage& page, ScreenPos pos, std::string_view chars,
                std::uint8_t attr) {
  // The page is one address space: pos is only an offset, so its column may run past 80.
  int at = platform::VideoPage::index(pos);
  for (char c : chars) {
    if (at >= 0 && at < platform::VideoPage::kCells)
      page.cell(at) = platform::Cell{static_cast<std::uint8_t>(c), attr};
    ++at;
  }
}

}  // namespace weza::input
