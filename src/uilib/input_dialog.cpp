// The input dialog: a framed, centred dialog with a label, a small framed field and explanatory
// lines, standing on row 21, around one line editor call.
#include <algorithm>

#include "uilib/library.hpp"

namespace weza::uilib {

InputResult Library::input_dialog(std::string_view title, const std::vector<Text>& lines,
                                  std::string_view label, std::string_view value, int max_length,
                                  int field_width, std::string_view accepted,
                                  std::string_view end_keys) {
  return guard([&] {
    return show_input_dialog(title, lines, label, value, max_length, field_width, accepted,
                             end_keys);
  });
}

InputResult Library::show_input_dialog(std::string_view title, const std::vector<Text>& lines,
                                       std::string_view label, std::string_view value,
                                       int max_length, int field_width, std::string_view accepted,
                                       std::string_view end_keys) {
  int longest = 0;
  for (const Text& l : lines) longest = std::max(longest, len(l));
  const int label_length = len(label);
  const int height = static_cast<int>(lines.size()) + 5;
  const int width = std::max(label_length + field_width + 3, longest) + 4;
  const int x = 40 - width / 2;
  const int y = 22 - height;  // bottom frame line on row 21
  platform::VideoPage& page = m_.video;

  windows.open(page, x, y, width + 1, height + 1);
  draw_box(page, x, y, width, height, title, colours.input_frame, colours.input_text,
           colours.input_style, true);
  draw_box(page, x + label_length + 3, y + 1, field_width + 2, 3, "", colours.input_frame,
           colours.input_text, colours.input_style, false);
  fast_print(page, x + 2, y + 2, label, colours.input_text);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    fast_print(page, x + 2, y + 4 + i, lines[static_cast<std::size_t>(i)], colours.input_text);

  LineEdit edit{Text(value), 1, 0, 0, {}};
  line_editor(edit, x + label_length + 4, y + 2, max_length, field_width, accepted, end_keys, 0x07);
  windows.close(page, x, y, width + 1, height + 1);
  return InputResult{edit.text, edit.key};
}

}  // namespace weza::uilib
