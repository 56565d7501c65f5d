// The line editor: edits a text of fixed length in a field that scrolls sideways, with insert
// and overwrite modes, word-wise movement and a one-line cut buffer.
#include <algorithm>

#include "strings/padding.hpp"
#include "strings/words.hpp"
#include "uilib/library.hpp"

namespace weza::uilib {

namespace {

bool contains(std::string_view set, std::string_view key) {
  return !key.empty() && set.find(key) != std::string_view::npos;
}

// The text always keeps max_length characters; these edits keep it so.
struct Field {
  Text& text;
  int max_length;

  void type(LineEdit& e, char c) const {
    if (e.mode == 1 || e.cursor == max_length) {
      text[static_cast<std::size_t>(e.cursor - 1)] = c;
    } else {
      if (text.back() != ' ') return;  // full in insert mode: nothing happens, cursor stays
      text =
          strings::insert_text(text, std::string_view(&c, 1), e.cursor, strings::KeepLength::Yes);
    }
    if (e.cursor < max_length) ++e.cursor;
  }

  // Removes count characters from position pos; blanks refill the end.
  void remove(int pos, int count) const {
    text = left(text, pos - 1) + mid(text, pos + count);
    text = strings::pad_right(text, max_length);
  }
};

}  // namespace

void Library::line_editor(LineEdit& edit, ScreenPos field_start, int max_length, int visible_width,
                          std::string_view accepted, std::string_view end_keys, std::uint8_t attr) {
  guard([&] { edit_line(edit, field_start, max_length, visible_width, accepted, end_keys, attr); });
}

void Library::edit_line(LineEdit& e, ScreenPos field_start, int max_length, int visible_width,
                        std::string_view accepted, std::string_view end_keys, std::uint8_t attr) {
  if (max_length < 1) max_length = 1;
  if (visible_width < 1) visible_width = 1;
  // A value longer than the field can hold is cut to it.
  e.text = strings::pad_right(left(e.text, max_length), max_length);
  e.cursor = std::clamp(e.cursor, 1, max_length);
  Text cut_buffer;
  int scroll = 0;
  const Field field{e.text, max_length};
  platform::VideoPage& page = m_.video;

  for (;;) {
    if (e.cursor - scroll > visible_width) scroll = e.cursor - visible_width;
    if (scroll >= e.cursor) scroll = e.cursor - 1;
    fast_print(page, field_start, mid(e.text, scroll + 1, visible_width), attr);

    const input::CursorShape shape = input::cursor_shape(e.mode, monochrome());
    page.set_cursor_shape(shape.start, shape.end);
    page.set_cursor({Row{field_start.row}, Col{field_start.col + e.cursor - scroll - 1}});
    page.set_cursor_visible(true);
    const std::string key = read_key();
    page.set_cursor_visible(false);
    e.key = key;

    const bool typed = key.size() == 1 && contains(accepted, key);
    if (e.first_key == 0) {
      e.first_key = 1;
      // Typing a character first replaces the offered value; an editing key first keeps it.
      if (e.cursor == 1 && typed) e.text = blanks(max_length);
    }

    if (typed) {
      field.type(e, key[0]);
    } else if (key == keys.ins) {
      e.mode = e.mode == 0 ? 1 : 0;
    } else if (key == keys.right) {
      if (e.cursor < max_length) ++e.cursor;
    } else if (key == keys.left) {
      if (e.cursor > 1) --e.cursor;
    } else if (key == keys.home) {
      e.cursor = 1;
    } else if (key == keys.end) {
      e.cursor = std::min(len(trim_right(e.text)) + 1, max_length);
    } else if (key == keys.del) {
      field.remove(e.cursor, 1);
    } else if (key == keys.backspace) {
      if (e.cursor > 1) {
        field.remove(e.cursor - 1, 1);
        --e.cursor;
      }
    } else if (key == keys.ctrl_right) {
      const int next = strings::next_word(e.text, e.cursor);
      if (next > 0) e.cursor = next;
    } else if (key == keys.ctrl_left) {
      const int previous = strings::previous_word(e.text, e.cursor);
      e.cursor = previous > 0 ? previous : 1;
    } else if (key == keys.ctrl_t) {
      // Up to the start of the next word, or to the end of the text when none follows.
      const int next = strings::next_word(e.text, e.cursor);
      const int count = (next > 0 ? next : max_length + 1) - e.cursor;
      cut_buffer = mid(e.text, e.cursor, count);
      field.remove(e.cursor, count);
    } else if (key == keys.ctrl_y) {
      cut_buffer = e.text;
      e.text = blanks(max_length);
      e.cursor = 1;
    } else if (key == keys.ctrl_p) {
      // Only when the blanks at the end make room for the whole cut buffer.
      const int free_at_end = max_length - len(trim_right(e.text));
      if (free_at_end >= len(cut_buffer))
        e.text = left(strings::insert_text(e.text, cut_buffer, e.cursor, strings::KeepLength::No),
                      max_length);
    }

    if (contains(end_keys, key)) break;
  }

  e.text = trim_right(e.text);
  const input::CursorShape insert_shape = input::cursor_shape(0, monochrome());
  page.set_cursor_shape(insert_shape.start, insert_shape.end);
}

}  // namespace weza::uilib
