// Console output and line input of the virtual PC.
#include "platform/console.hpp"

#include "core/cp437.hpp"
#include "core/text.hpp"
#include "platform/machine.hpp"

namespace weza::platform {

using namespace weza::literals;

int Console::row() const {
  return m_.video.cursor_row();
}
int Console::col() const {
  return m_.video.cursor_col();
}

void Console::locate(ScreenPos p) {
  if (p.row < 1) p.row = 1;
  if (p.row > VideoPage::kRows) p.row = VideoPage::kRows;
  if (p.col < 1) p.col = 1;
  if (p.col > VideoPage::kCols) p.col = VideoPage::kCols;
  // An explicit move cancels a held wrap; otherwise the next character would scroll the page and
  // land on row 25 instead of at p.
  pending_wrap_ = false;
  m_.video.set_cursor(p);
}

void Console::locate(ScreenPos p, CursorVisibility visibility) {
  locate(p);
  show_cursor(visibility);
}

void Console::show_cursor(CursorVisibility visibility) {
  m_.video.set_cursor_visible(visibility == CursorVisibility::Shown);
}

void Console::color(int fg) {
  // Five bits are kept: attribute() puts the low four in the colour nibble and moves 16 to the
  // blink bit, so colour 20 on background 1 gives 0x94.
  fg_ = fg & 31;
}

void Console::color(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 7;
}

void Console::scroll_up() {
  auto& v = m_.video;
  // Ascending order matters: each cell is read from the row below before the loop overwrites that
  // row.
  for (int i = 0; i < VideoPage::kCells - VideoPage::kCols; ++i)
    v.cell(i) = v.cell(i + VideoPage::kCols);
  for (int c = 1; c <= VideoPage::kCols; ++c)
    v.at({Row{VideoPage::kRows}, Col{c}}) = Cell{' ', attribute()};
}

// Writing the last cell of row 25 does not scroll at once: the wrap is held until more output
// follows, so the status line can be written to its end without moving the screen.
void Console::put_char(std::uint8_t ch) {
  auto& v = m_.video;
  // The held wrap is carried out here, before the new character is placed, so that character opens
  // the freshly scrolled row 25.
  if (pending_wrap_) {
    pending_wrap_ = false;
    scroll_up();
    v.set_cursor({Row{VideoPage::kRows}, Col{1}});
  }
  int r = v.cursor_row(), c = v.cursor_col();
  v.at({Row{r}, Col{c}}) = Cell{ch, attribute()};
  if (c < VideoPage::kCols) {
    v.set_cursor({Row{r}, Col{c + 1}});
  } else if (r < VideoPage::kRows) {
    v.set_cursor({Row{r + 1}, Col{1}});
  } else {
    pending_wrap_ = true;
  }
}

void Console::new_line() {
  auto& v = m_.video;
  // A held wrap and the line end together scroll once. On higher rows the wrap has already
  // happened: 80 characters from (10, 1) leave the cursor at (11, 1), and a line end then moves it
  // to (12, 1).
  const bool wrap = pending_wrap_;
  pending_wrap_ = false;
  if (wrap) {
    scroll_up();
    v.set_cursor({Row{VideoPage::kRows}, Col{1}});
    return;
  }
  int r = v.cursor_row() + 1;
  if (r > VideoPage::kRows) {
    scroll_up();
    r = VideoPage::kRows;
  }
  v.set_cursor({Row{r}, Col{1}});
}

void Console::print(std::string_view text, LineEnd line_end) {
  // Bytes are not interpreted: a control code in text fills a cell like any other character, and
  // only line_end starts a new row.
  for (char ch : text) put_char(static_cast<std::uint8_t>(ch));
  if (line_end == LineEnd::Follows) new_line();
}

void Console::cls() {
  pending_wrap_ = false;
  m_.video.clear(attribute());
  m_.video.set_cursor({Row{1}, Col{1}});
}

void Console::beep() {
  m_.front.beep();
}

void Console::erase_back() {
  pending_wrap_ = false;
  int r = row(), c = col() - 1;
  // Undoes the wrap of put_char: from (11, 1) the erased cell is (10, 80).
  if (c < 1) {
    c = VideoPage::kCols;
    r = r > 1 ? r - 1 : 1;
  }
  m_.video.at({Row{r}, Col{c}}) = Cell{' ', attribute()};
  m_.video.set_cursor({Row{r}, Col{c}});
}

std::string Console::read_line(std::string_view prompt) {
  print(prompt);
  std::string line;
  for (;;) {
    const std::string key = m_.wait_key();
    if (key.size() != 1) continue;  // extended keys are not part of a line
    const auto ch = static_cast<std::uint8_t>(key[0]);
    if (ch == 13) break;
    if (ch == 8 || ch == 27) {  // Backspace takes back one character, Esc the whole line
      // With "12" typed, Backspace keeps 1 character and Esc keeps 0. On an empty line nothing is
      // erased, so the prompt stays.
      const std::size_t keep = ch == 8 && !line.empty() ? line.size() - 1 : 0;
      while (line.size() > keep) {
        line.pop_back();
        erase_back();
      }
      continue;
    }
    // Enter and the correction keys are handled above, so they still work when the line is full.
    if (ch < 32 || static_cast<int>(line.size()) >= kMaxInput) {
      beep();
      continue;
    }
    line.push_back(static_cast<char>(ch));
    put_char(ch);
  }
  new_line();
  return line;
}

std::string Console::input_text(std::string_view prompt) {
  std::string reply = trim(read_line(prompt));
  // Trimming came first, so blanks inside the quotes survive. The size check keeps a lone quote,
  // which is both front and back, as typed.
  if (reply.size() >= 2 && reply.front() == '"' && reply.back() == '"')
    reply = reply.substr(1, reply.size() - 2);
  return reply;
}

}  // namespace weza::platform
