// The message box: the system's one way of telling the user something and waiting for a key.
#include <algorithm>

#include "uilib/library.hpp"

namespace weza::uilib {

namespace {
// Beyond these the box would leave the screen: 23 lines fill rows 1 to 25, and a line of 76
// characters makes the box 80 columns wide.
constexpr int kMaxLines = 23;
constexpr int kMaxLineLength = 76;
}  // namespace

void Library::message_box(std::string_view title, const std::vector<Text>& lines) {
  guard([&] { show_message_box(title, lines); });
}

void Library::show_message_box(std::string_view title, const std::vector<Text>& all_lines) {
  std::vector<Text> lines;
  for (const Text& l : all_lines) {
    if (static_cast<int>(lines.size()) >= kMaxLines) break;
    lines.push_back(left(l, kMaxLineLength));
  }
  int longest = 0;
  for (const Text& l : lines) longest = std::max(longest, len(l));
  const int width = longest + 4;
  const int height = static_cast<int>(lines.size()) + 2;
  // A box 80 wide would start at column 0, which on the linear page is the previous row's last
  // cell; it starts at column 1 instead and loses its shadow column.
  const int col = std::max(1, 40 - width / 2);
  // The bottom frame line stands on row 25; the shadow row below falls off the screen.
  const int row = 26 - height;
  const ScreenRect box{{Row{row}, Col{col}}, Height{height}, Width{width}};
  platform::VideoPage& page = m_.video;

  windows.open(page, with_shadow(box));
  draw_box(page, box, title, colours.message_frame, colours.message_text, colours.message_style,
           true);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    fast_print(page, {Row{row + 1 + i}, Col{col + 2}}, lines[static_cast<std::size_t>(i)],
               colours.message_text);
  read_key();
  windows.close(page, with_shadow(box));
}

}  // namespace weza::uilib
