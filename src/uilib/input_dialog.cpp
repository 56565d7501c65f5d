// The input dialog: a framed, centred dialog with a label, a small framed field and explanatory
// lines, standing on row 21, around one line editor call.
#include <algorithm>

#include "uilib/library.hpp"

namespace weza::uilib {

// Shows a framed box around a one-line edit and returns the text with the key that ended it. The
// public method wraps the private one in guard(), which runs the whole dialog again from the
// original value after a drive error. The private one works out the geometry, opens the window,
// draws, runs the editor and closes the window.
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
  // Two frame lines plus the three rows of the field box: one explanatory line gives height 6,
  // rows 16 to 21.
  const int height = static_cast<int>(lines.size()) + 5;
  // The 3 is a blank after the label and the field's two frame columns; the 4 is the outer frame
  // and a blank inside each side.
  const int width = std::max(label_length + field_width + 3, longest) + 4;
  const int col = 40 - width / 2;
  const int row = 22 - height;  // bottom frame line on row 21
  const ScreenRect box{{Row{row}, Col{col}}, Height{height}, Width{width}};
  const ScreenRect field_box{
      {Row{row + 1}, Col{col + label_length + 3}}, Height{3}, Width{field_width + 2}};
  platform::VideoPage& page = m_.video;

  windows.open(page, with_shadow(box));
  draw_box(page, box, title, colours.input_frame, colours.input_text, colours.input_style, true);
  draw_box(page, field_box, "", colours.input_frame, colours.input_text, colours.input_style,
           false);
  fast_print(page, {Row{row + 2}, Col{col + 2}}, label, colours.input_text);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    fast_print(page, {Row{row + 4 + i}, Col{col + 2}}, lines[static_cast<std::size_t>(i)],
               colours.input_text);

  // Cursor 1 with first-key flag 0 lets the first typed character replace value; mode 0 starts in
  // insert.
  LineEdit edit{Text(value), 1, 0, 0, {}};
  line_editor(edit, {Row{row + 2}, Col{col + label_length + 4}}, max_length, field_width, accepted,
              end_keys, 0x07);
  windows.close(page, with_shadow(box));
  return InputResult{edit.text, edit.key};
}

}  // namespace weza::uilib
