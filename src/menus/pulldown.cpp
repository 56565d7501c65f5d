// The pull-down menu engine.
#include "menus/pulldown.hpp"

#include <algorithm>

#include "core/cp437.hpp"
#include "strings/german_case.hpp"
#include "uilib/windows.hpp"

namespace weza::menus {

using namespace weza::literals;

// Runs a pull-down menu: one loop reads keys, while open and select redraw the screen and keep
// menu_ and row_ in step with it. open closes the previous box first, so at most one box is open,
// and derives the rows, hotkeys and geometry that the later calls reuse. When the loop ends, the
// bar is repainted, the box closed and the row turned into an item number. The caller's colours,
// bar and lists are not copied and must outlive the run.
void MenuColours::initialise(bool monochrome) {
  set_bar(112);
  set_title_highlight(7);
  // Red on light grey shows only on a colour screen.
  set_frame(monochrome ? 112 : 116);
  set_item(112);
  set_item_highlight(7);
  set_frame_style(1);
}

MenuColours menu_colours(bool monochrome) {
  MenuColours c;
  c.initialise(monochrome);
  return c;
}

std::vector<Text> split_items(std::string_view list) {
  std::vector<Text> rows;
  std::size_t from = 0;
  // Two hashes in a row give an empty row: "A##B#" becomes "A", "" and "B".
  for (std::size_t hash = list.find('#'); hash != std::string_view::npos;
       hash = list.find('#', from)) {
    rows.emplace_back(list.substr(from, hash - from));
    from = hash + 1;
  }
  return rows;
}

namespace {

struct Title {
  int column;  // first column in the bar
  Text text;
};

std::vector<Title> find_titles(std::string_view bar) {
  std::vector<Title> titles;
  int c = 1;
  const int n = len(bar);
  while (c <= n) {
    if (char_at(bar, c) == ' ') {
      ++c;
      continue;
    }
    // Columns count from 1: in "    Datei      Zeilen" the titles start at 5 and 16. A blank ends
    // a title, so two words would be two titles.
    const int start = c;
    while (c <= n && char_at(bar, c) != ' ') ++c;
    titles.push_back({start, mid(bar, start, c - start)});
  }
  return titles;
}

bool is_separator(const Text& row) {
  return row == "-";
}

// One menu run: the open box, its rows and the selected row.
class MenuRun {
 public:
  MenuRun(uilib::Library& lib, const MenuColours& colours, std::string_view bar,
          const std::vector<Text>& items)
      : lib_(lib),
        page_(lib.machine().video),
        colours_(colours),
        bar_(bar),
        titles_(find_titles(bar)),
        items_(items) {}

  std::string run(int& menu_out, int& item_out, std::string_view end_keys) {
    uilib::fast_print(page_, {Row{1}, Col{1}}, bar_, colours_.bar);
    // A letter's position here is its menu number. The letters keep their case while hotkeys are
    // lower case, so "z" can pick an item where "Z" opens a title.
    Text title_letters;
    for (const Title& t : titles_) title_letters += t.text[0];
    const int title_count = static_cast<int>(titles_.size());
    open(1);

    std::string key;
    for (;;) {
      key = lib_.read_key();
      // End keys are tested before hotkeys, so an end key that is also an item's letter closes the
      // menu without selecting that item.
      if (key == lib_.keys.enter || (!key.empty() && instr(end_keys, key) > 0)) break;
      const int hot = key.size() == 1 ? instr(hotkeys_, key) : 0;
      if (hot > 0) {
        // The row must be selected before leaving, because the item number is worked out from row_
        // after the loop.
        select(hot);
        key = lib_.keys.enter;
        break;
      }
      const int letter = key.size() == 1 ? instr(title_letters, key) : 0;
      if (letter > 0) {
        open(letter);
      } else if (title_count == 0) {
        // Without titles there is no range to wrap in, so only Enter or an end key does anything.
        continue;
      } else if (key == lib_.keys.right) {
        open(uilib::wrap_index(menu_ + 1, 1, title_count));
      } else if (key == lib_.keys.left) {
        open(uilib::wrap_index(menu_ - 1, 1, title_count));
      } else if (key == lib_.keys.down && row_count() > 0) {
        int r = uilib::wrap_index(row_ + 1, 1, row_count());
        if (separator_row(r)) ++r;  // a list never ends with, nor holds two, separators
        select(r);
      } else if (key == lib_.keys.up && row_count() > 0) {
        // In "A#-#B#", up from row 3 meets the separator at 2 and lands on 1. A list must not
        // begin with a separator, or this step would reach row 0.
        int r = uilib::wrap_index(row_ - 1, 1, row_count());
        if (separator_row(r)) --r;
        select(r);
      }
    }

    uilib::fast_print(page_, {Row{1}, Col{1}}, bar_, colours_.bar);
    close_box();
    // Row 3 of "A#-#B#" has one separator above it and becomes item 2. An empty list leaves row_
    // at 0 and returns item 0.
    int separators = 0;
    for (int r = 1; r <= row_ && r <= row_count(); ++r)
      if (separator_row(r)) ++separators;
    menu_out = menu_;
    item_out = row_ - separators;
    return key;
  }

 private:
  int row_count() const { return static_cast<int>(rows_.size()); }
  bool separator_row(int r) const {
    return r >= 1 && r <= row_count() && is_separator(rows_[static_cast<std::size_t>(r - 1)]);
  }

  void write_title(int m, std::uint8_t attr) {
    // menu_ is 0 before the first open, so this check turns the first unhighlighting into a no-op.
    if (m < 1 || m > static_cast<int>(titles_.size())) return;
    const Title& t = titles_[static_cast<std::size_t>(m - 1)];
    uilib::fast_print(page_, {Row{1}, Col{t.column - 1}}, " " + t.text + " ", attr);
  }

  void open(int m) {
    if (m < 1 || m > static_cast<int>(titles_.size())) return;
    // Must come before the geometry is recalculated: closing needs the old box's left_, height_
    // and saved_width_.
    close_box();
    write_title(menu_, colours_.bar);
    write_title(m, colours_.title_highlight);
    menu_ = m;

    rows_ = static_cast<std::size_t>(m - 1) < items_.size()
                ? split_items(items_[static_cast<std::size_t>(m - 1)])
                : std::vector<Text>{};
    // Every row adds one character, separators included, so a match's position is the row number.
    hotkeys_.clear();
    int longest = 0;
    for (const Text& r : rows_) {
      // A row without text has no hotkey; no key produces the NUL byte alone.
      hotkeys_ += r.empty() ? '\0' : strings::to_lower(r[0]);
      longest = std::max(longest, len(r));
    }
    const Title& t = titles_[static_cast<std::size_t>(m - 1)];
    // A title in the bar's first three columns would put the box left of the screen; it starts
    // at column 1 then.
    left_ = std::max(1, t.column - 3);
    // Two frame columns and two blanks on each side of the longest text. With a title at column 5
    // and a longest text of 10, the box covers columns 2 to 17 and its text starts at 5, under the
    // title.
    width_ = longest + 6;
    height_ = row_count() + 2;
    // The saved rectangle takes in the shadow column, but not past column 80: a box whose right
    // edge is column 80 has its shadow column cut off (draw box skips it too), so nothing on
    // the next row is saved or drawn by mistake.
    saved_width_ = std::min(width_ + 1, platform::VideoPage::kCols - left_ + 1);
    // Opened before drawing, so that the screen under the box is saved. The extra row is for the
    // shadow below.
    lib_.windows.open(page_, {{Row{kTop}, Col{left_}}, Height{height_ + 1}, Width{saved_width_}});
    box_open_ = true;

    uilib::draw_box(page_, {{Row{kTop}, Col{left_}}, Height{height_}, Width{width_}}, "",
                    colours_.frame, colours_.item, colours_.frame_style, true);
    // The end pieces are one byte each in CP437, so the line is exactly width_ characters long.
    const Text separator = "╟"_cp437.str() +
                           Text(static_cast<std::size_t>(width_ - 2), static_cast<char>(0xC4)) +
                           "╢"_cp437.str();
    for (int k = 1; k <= row_count(); ++k) {
      if (separator_row(k))
        uilib::fast_print(page_, {Row{k + kTop}, Col{left_}}, separator, colours_.frame);
      else
        uilib::fast_print(page_, {Row{k + kTop}, Col{left_ + 3}},
                          rows_[static_cast<std::size_t>(k - 1)], colours_.item);
    }
    // The old row number belongs to the previous list; 0 keeps select from repainting it in the
    // new box.
    row_ = 0;
    if (row_count() > 0) select(1);
  }

  void close_box() {
    if (!box_open_) return;
    // The rectangle has to match the one passed to windows.open.
    lib_.windows.close(page_, {{Row{kTop}, Col{left_}}, Height{height_ + 1}, Width{saved_width_}});
    box_open_ = false;
  }

  void write_row(int r, std::uint8_t attr) {
    if (r < 1 || r > row_count()) return;
    Text shown = "  " + rows_[static_cast<std::size_t>(r - 1)] + "  ";
    // Padding makes the highlight fill the box: with a longest text of 10, a 5-letter item takes 9
    // characters and gets 5 blanks more.
    shown = left(shown + blanks(width_ - 2 - len(shown)), width_ - 2);
    uilib::fast_print(page_, {Row{r + kTop}, Col{left_ + 1}}, shown, attr);
  }

  // The old row is repainted first, so that selecting the current row again, as wrapping in a
  // one-row list does, leaves it highlighted.
  void select(int r) {
    write_row(row_, colours_.item);
    write_row(r, colours_.item_highlight);
    row_ = r;
  }

  static constexpr int kTop = 2;

  uilib::Library& lib_;
  platform::VideoPage& page_;
  const MenuColours& colours_;
  std::string_view bar_;
  std::vector<Title> titles_;
  const std::vector<Text>& items_;

  int menu_ = 0;
  int row_ = 0;
  std::vector<Text> rows_;
  Text hotkeys_;
  bool box_open_ = false;
  int left_ = 1, width_ = 0, height_ = 0, saved_width_ = 0;
};

}  // namespace

std::string run_menu(uilib::Library& lib, const MenuColours& colours, std::string_view bar,
                     const std::vector<Text>& items, int& menu, int& item,
                     std::string_view end_keys) {
  MenuRun run(lib, colours, bar, items);
  return run.run(menu, item, end_keys);
}

std::string run_menu(uilib::Library& lib, std::string_view bar, const std::vector<Text>& items,
                     int& menu, int& item, std::string_view end_keys) {
  // The temporary colours live until this call returns, which covers the whole menu run.
  return run_menu(lib, menu_colours(lib.monochrome()), bar, items, menu, item, end_keys);
}

void clear_for_menu(platform::Machine& m) {
  m.console.cls();
  for (int r = 1; r <= 22; ++r) uilib::fast_print(m.video, {Row{r}, Col{1}}, blanks(80), 3);
  m.console.color(15);
}

}  // namespace weza::menus
