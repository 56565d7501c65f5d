// The terminal renderer: changed cells only, cheapest cursor moves, SGR diffed against the colours
// the terminal shows (resolved through the page's palette), moved rows by the scroll region.
#include "terminal/renderer.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/cp437.hpp"

namespace weza::terminal {

namespace {

using platform::VideoPage;

constexpr std::array<std::uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// VGA order (blue first) to ANSI order (red first).
constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

int brightness(int colour) {
  const std::uint32_t rgb = kVga[static_cast<std::size_t>(colour)];
  return 30 * static_cast<int>(rgb >> 16) + 59 * static_cast<int>((rgb >> 8) & 0xFF) +
         11 * static_cast<int>(rgb & 0xFF);
}

// Black and blue: the grounds that text in any colour stands out on.
bool dark_ground(int colour) {
  return colour == 0 || colour == 1;
}

// Every colour but black, the greys and white.
bool has_hue(int colour) {
  return colour != 0 && colour != 7 && colour != 8 && colour != 15;
}

// The glyphs that show no ink: space, NUL and the no-break space of code page 437.
bool is_blank(std::uint8_t ch) {
  return ch == ' ' || ch == 0x00 || ch == 0xFF;
}

// Esc 7 and Esc 8, written in octal so that the digit is not read as part of the escape.
constexpr std::string_view kSaveCursor = "\0337";     // DECSC: position and pen
constexpr std::string_view kRestoreCursor = "\0338";  // DECRC

void append_number_move(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
}

// Rows of page cells and of shown cells are compared as bytes.
static_assert(std::has_unique_object_representations_v<platform::Cell>);

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

}  // namespace

ColourMode choose_colour_mode(std::string_view term, std::string_view colorterm,
                              std::string_view no_color) {
  if (!no_color.empty()) return ColourMode::Monochrome;
  if (term.empty() || term == "dumb" || term.starts_with("vt") || term.ends_with("-mono") ||
      term.ends_with("-m"))
    return ColourMode::Monochrome;
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::TrueColour;
  if (term == "linux" || contains(term, "-8color")) return ColourMode::Ansi8;
  return ColourMode::Ansi16;
}

std::uint32_t vga_rgb(int colour) {
  return kVga[static_cast<std::size_t>(colour & 15)];
}

TerminalAbilities terminal_abilities(std::string_view term, std::string_view tmux) {
  TerminalAbilities a;
  // A dumb terminal (or none named) moves the cursor at best: no region, no saved cursor.
  if (term.empty() || term == "dumb" || term == "unknown") {
    a.scroll_region = false;
    a.fill_in_current_colour = false;
    return a;
  }
  // GNU screen fills new rows in the default colours unless told otherwise; tmux, which also
  // calls itself screen, fills them in the current one.
  if (term.starts_with("screen") && tmux.empty() && !contains(term, "bce"))
    a.fill_in_current_colour = false;
  return a;
}

bool cursor_shown(const VideoPage& page) {
  return page.cursor_visible() && (page.cursor_start() & 0x20) == 0 &&
         page.cursor_start() <= page.cursor_end();
}

void Renderer::set_cursor_state(const CursorState& s) {
  cursor_row_ = s.row;
  cursor_col_ = s.col;
  pen_ = s.pen;
  pen_known_ = s.pen_known;
}

void Renderer::invalidate() {
  valid_ = false;
  source_valid_ = false;
  pen_known_ = false;
  cursor_row_ = cursor_col_ = 0;
  cursor_shown_ = -1;
  cursor_style_ = -1;
}

Renderer::Pen Renderer::pen_for(const VideoPage& page, std::uint8_t attr) const {
  // The palette maps both the foreground and the background colour (bits 4..6; bit 7 blinks).
  const int fg = page.palette(attr & 15);
  const int bg = page.palette((attr >> 4) & 7);
  Pen p;
  p.blink = (attr & 0x80) != 0;
  switch (mode_) {
    case ColourMode::TrueColour:
    case ColourMode::Ansi16:
      p.fg = static_cast<std::int8_t>(fg);
      p.bg = static_cast<std::int8_t>(bg);
      break;
    case ColourMode::Ansi8:
      p.fg = static_cast<std::int8_t>(fg & 7);
      p.bg = static_cast<std::int8_t>(bg & 7);
      p.bold = fg >= 8;
      break;
    case ColourMode::Monochrome:
      // Only the contrast is left, so each kind of cell gets an attribute of its own: text on a
      // lighter ground (boxes, menus) is reverse, text on a coloured ground (the bars, the block
      // highlight) bold; on the darkest grounds (the sheet) white and grey text is plain and text
      // in a colour (the results) underlined, as monochrome adapters underline blue on black.
      if (brightness(bg) > brightness(fg))
        p.reverse = true;
      else if (!dark_ground(bg))
        p.bold = true;
      else
        p.underline = has_hue(fg);
      break;
  }
  return p;
}

std::uint32_t Renderer::pen_bits(const Pen& pen) {
  return static_cast<std::uint32_t>(pen.fg + 1) << 8 |
         static_cast<std::uint32_t>(pen.bg + 1) << 13 | static_cast<std::uint32_t>(pen.bold) << 18 |
         static_cast<std::uint32_t>(pen.blink) << 19 |
         static_cast<std::uint32_t>(pen.reverse) << 20 |
         static_cast<std::uint32_t>(pen.underline) << 21;
}

Renderer::Pen Renderer::pen_of(std::uint32_t bits) {
  Pen p;
  p.fg = static_cast<std::int8_t>(static_cast<int>((bits >> 8) & 31) - 1);
  p.bg = static_cast<std::int8_t>(static_cast<int>((bits >> 13) & 31) - 1);
  p.bold = (bits >> 18) & 1;
  p.blink = (bits >> 19) & 1;
  p.reverse = (bits >> 20) & 1;
  p.underline = (bits >> 21) & 1;
  return p;
}

void Renderer::append_colour(std::string& out, int colour, bool background) const {
  if (mode_ == ColourMode::TrueColour) {
    const std::uint32_t rgb = kVga[static_cast<std::size_t>(colour)];
    out += background ? "48;2;" : "38;2;";
    out += std::to_string(rgb >> 16);
    out += ';';
    out += std::to_string((rgb >> 8) & 0xFF);
    out += ';';
    out += std::to_string(rgb & 0xFF);
    return;
  }
  const int base = background ? (colour >= 8 ? 100 : 40) : (colour >= 8 ? 90 : 30);
  out += std::to_string(base + kAnsi[static_cast<std::size_t>(colour & 7)]);
}

void Renderer::set_pen(std::string& out, const Pen& pen) {
  if (pen_known_ && pen == pen_) return;
  // From scratch: reset, then everything that differs from the default.
  std::string fresh = "0";
  auto add = [](std::string& s, std::string_view part) {
    if (!s.empty()) s += ';';
    s += part;
  };
  if (pen.bold) add(fresh, "1");
  if (pen.blink) add(fresh, "5");
  if (pen.reverse) add(fresh, "7");
  if (pen.underline) add(fresh, "4");
  if (pen.fg >= 0) {
    fresh += ';';
    append_colour(fresh, pen.fg, false);
  }
  if (pen.bg >= 0) {
    fresh += ';';
    append_colour(fresh, pen.bg, true);
  }
  std::string diff;
  if (pen_known_) {
    if (pen_.bold != pen.bold) add(diff, pen.bold ? "1" : "22");
    if (pen_.blink != pen.blink) add(diff, pen.blink ? "5" : "25");
    if (pen_.reverse != pen.reverse) add(diff, pen.reverse ? "7" : "27");
    if (pen_.underline != pen.underline) add(diff, pen.underline ? "4" : "24");
    // A colour of its own or, where the pen has none (-1), the terminal's default back.
    const auto colour_change = [this, &diff](int was, int now, bool background) {
      if (was == now) return;
      if (!diff.empty()) diff += ';';
      if (now < 0)
        diff += background ? "49" : "39";
      else
        append_colour(diff, now, background);
    };
    colour_change(pen_.fg, pen.fg, false);
    colour_change(pen_.bg, pen.bg, true);
  }
  const std::string& best = pen_known_ && diff.size() <= fresh.size() ? diff : fresh;
  out += "\x1b[";
  out += best == "0" ? std::string() : best;
  out += 'm';
  pen_ = pen;
  pen_known_ = true;
}

bool Renderer::write_through(std::string& out, int row, int from_col, int to_col) const {
  if (!valid_ || !pen_known_) return false;
  const std::uint32_t pen = pen_bits(pen_);
  for (int c = from_col; c < to_col; ++c) {
    const Shown s = shown_[static_cast<std::size_t>(VideoPage::index({Row{row}, Col{c}}))];
    if (s.pen_bits() != pen) return false;
    append_glyph(out, s.ch());
  }
  return true;
}

void Renderer::move_to(std::string& out, ScreenPos to) {
  const int row = to.row;
  const int col = to.col;
  if (cursor_row_ == row && cursor_col_ == col) return;
  // Absolute position: always possible; a row or column of 1 may be left out (CSI ;76H).
  std::string best = "\x1b[";
  if (row != 1) best += std::to_string(row);
  if (col != 1) {
    best += ';';
    best += std::to_string(col);
  }
  best += 'H';

  if (cursor_row_ > 0) {
    std::string vertical;
    const int dr = row - cursor_row_;
    if (dr > 0) {
      if (dr <= 4)
        vertical.assign(static_cast<std::size_t>(dr), '\n');
      else
        append_number_move(vertical, dr, 'B');
    } else if (dr == -1) {
      vertical = "\x1bM";  // reverse index: never at the top row here, so it never scrolls
    } else if (dr < 0) {
      append_number_move(vertical, -dr, 'A');
    }
    auto consider = [&](std::string candidate) {
      if (candidate.size() < best.size()) best = std::move(candidate);
    };
    // Horizontal part from the current column (when known) or from the row's start.
    if (cursor_col_ > 0) {
      const int dc = col - cursor_col_;
      if (dc == 0) consider(vertical);
      if (dc > 0) {
        std::string s = vertical;
        append_number_move(s, dc, 'C');
        consider(s);
        if (dc <= 8) {
          std::string through = vertical;
          if (write_through(through, row, cursor_col_, col)) consider(through);
        }
      }
      if (dc < 0) {
        std::string s = vertical;
        if (-dc <= 4)
          s.append(static_cast<std::size_t>(-dc), '\b');
        else
          append_number_move(s, -dc, 'D');
        consider(s);
      }
    }
    // The column absolutely (CHA), from wherever the cursor is on the row.
    if (col > 1) {
      std::string s = vertical;
      s += "\x1b[";
      s += std::to_string(col);
      s += 'G';
      consider(s);
    }
    std::string from_start = vertical + '\r';
    if (col > 1) {
      std::string s = from_start;
      append_number_move(s, col - 1, 'C');
      if (col - 1 <= 8) {
        std::string through = from_start;
        if (write_through(through, row, 1, col) && through.size() < s.size()) s = through;
      }
      consider(s);
    } else {
      consider(from_start);
    }
  }
  out += best;
  cursor_row_ = row;
  cursor_col_ = col;
}

void Renderer::put_cell(std::string& out, ScreenPos at, const Shown& cell) {
  move_to(out, at);
  set_pen(out, pen_of(cell.pen_bits()));
  append_glyph(out, cell.ch());
  shown_[static_cast<std::size_t>(VideoPage::index(at))] = cell;
  cursor_col_ = at.col < VideoPage::kCols ? at.col + 1 : 0;
}

namespace {
// A narrow stand-in for a box-drawing, block or shade glyph (U+2500..U+259F).
char narrow_substitute(char32_t cp) {
  if (cp >= 0x2580) return '#';                  // blocks and shades
  if (cp == 0x2500 || cp == 0x2501) return '-';  // ─
  if (cp == 0x2550) return '=';                  // ═
  if (cp == 0x2502 || cp == 0x2503 || cp == 0x2551) return '|';
  return '+';  // corners and junctions
}

// Calls changed(c) for each cell c of a row of 80 where a and b differ. The row is compared
// 8 bytes at once first (a word), so a row with one changed cell costs ten compares, not 80.
template <class CellType, class Changed>
void each_changed_cell(const CellType* a, const CellType* b, Changed&& changed) {
  constexpr int kRun = 8 / static_cast<int>(sizeof(CellType));  // cells in one word
  static_assert(kRun >= 1 && VideoPage::kCols % kRun == 0);
  for (int run = 0; run < VideoPage::kCols; run += kRun) {
    if (std::memcmp(a + run, b + run, kRun * sizeof(CellType)) == 0) continue;
    for (int c = run; c < run + kRun; ++c)
      if (!(a[c] == b[c])) changed(c);
  }
}

}  // namespace

void Renderer::append_glyph(std::string& out, std::uint8_t ch) const {
  const char32_t cp = cp437::kGlyph[ch];
  if (narrow_boxes_ && cp >= 0x2500 && cp <= 0x259F) {
    out.push_back(narrow_substitute(cp));
    return;
  }
  cp437::append_utf8(out, ch);
}

Renderer::Shown Renderer::shown_of(platform::Cell from) const {
  Shown cell = Shown::of(from.ch, pens_[from.attr]);
  // An underline would show where the colour of a blank shows nowhere (the ground behind the
  // menus, the blanks before a result).
  if ((cell.bits & Shown::kUnderline) && is_blank(from.ch)) cell.bits &= ~Shown::kUnderline;
  return cell;
}

void Renderer::build_row(const platform::Cell* from, Shown* to) const {
  for (int c = 0; c < VideoPage::kCols; ++c) to[c] = shown_of(from[c]);
}

void Renderer::build_target(const VideoPage& page, const Viewport& view) {
  // One pen per attribute byte, not per cell: the palette is the same for the whole frame, and
  // mostly the same as the last frame's.
  std::array<std::uint8_t, 16> palette;
  for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = page.palette(i);
  if (!pens_valid_ || palette != pens_palette_) {
    for (int a = 0; a < 256; ++a)
      pens_[static_cast<std::size_t>(a)] = pen_bits(pen_for(page, static_cast<std::uint8_t>(a)));
    pens_palette_ = palette;
    pens_valid_ = true;
    source_valid_ = false;
  }
  const auto row_at = [](int row) {
    return static_cast<std::size_t>(VideoPage::index({Row{row}, Col{1}}));
  };
  constexpr std::size_t kRowBytes = VideoPage::kCols * sizeof(platform::Cell);
  const auto page_row = [&](int row) { return &page.at({Row{view.page_row(row)}, Col{1}}); };
  // Where each row's page cells were last frame: 0 nowhere (a new row), else the screen row.
  // shown_ holds last frame's rows as built while the terminal is known to show them.
  std::array<int, VideoPage::kRows + 2> was_on{};
  int shift = 0;  // the last row found elsewhere came from this many rows away
  // A row of the page not written since source_ was taken from it, through the same viewport,
  // holds what source_ holds for it: only the written rows are compared.
  const bool same_view = view == source_view_;
  for (int row = 1; source_valid_ && row <= rows_; ++row) {
    const platform::Cell* from = page_row(row);
    auto same_as = [&](int r) {
      return r >= 1 && r <= rows_ && std::memcmp(from, &source_[row_at(r)], kRowBytes) == 0;
    };
    if ((same_view && !page.written_since(source_look_, view.page_row(row))) || same_as(row)) {
      was_on[static_cast<std::size_t>(row)] = row;
    } else if (valid_) {
      for (const int d : {shift, 1, -1})
        if (d != 0 && same_as(row + d)) {
          was_on[static_cast<std::size_t>(row)] = row + d;
          shift = d;
          break;
        }
    }
  }
  for (int row = 1; row <= rows_; ++row) {
    const int from_row = was_on[static_cast<std::size_t>(row)];
    dirty_[static_cast<std::size_t>(row)] = from_row != row;
    if (from_row == row) continue;
    const std::size_t at = row_at(row);
    if (from_row != 0) {
      std::copy_n(page_row(row), VideoPage::kCols, &source_[at]);
      std::copy_n(&shown_[row_at(from_row)], VideoPage::kCols, &target_[at]);
      target_hash_[static_cast<std::size_t>(row)] = shown_hash_[static_cast<std::size_t>(from_row)];
      target_hashed_[static_cast<std::size_t>(row)] =
          shown_hashed_[static_cast<std::size_t>(from_row)];
      continue;
    }
    target_hashed_[static_cast<std::size_t>(row)] = false;
    if (!source_valid_) {
      std::copy_n(page_row(row), VideoPage::kCols, &source_[at]);
      build_row(&source_[at], &target_[at]);
      continue;
    }
    // Each row of target_ is its row of source_ as built, so only the cells that changed (a
    // typed character) are built again.
    const platform::Cell* from = page_row(row);
    each_changed_cell(from, &source_[at], [&](int c) {
      const std::size_t i = at + static_cast<std::size_t>(c);
      source_[i] = from[c];
      target_[i] = shown_of(from[c]);
    });
  }
  source_valid_ = true;
  source_look_ = page.look();
  source_view_ = view;
}

int Renderer::differing_cells(const Shown* a, const Shown* b) {
  int n = 0;
  for (int i = 0; i < VideoPage::kCols; ++i) n += a[i].bits != b[i].bits ? 1 : 0;
  return n;
}

int Renderer::cells_other_than(const Shown* row, Shown cell) {
  int n = 0;
  for (int i = 0; i < VideoPage::kCols; ++i) n += row[i].bits != cell.bits ? 1 : 0;
  return n;
}

std::uint64_t Renderer::row_hash(const Shown* cells) {
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < VideoPage::kCols; ++i) h = (h ^ cells[i].bits) * 1099511628211ull;
  return h;
}

Renderer::Scroll Renderer::find_scroll() {
  Scroll none;
  if (!abilities_.scroll_region) return none;
  constexpr int kMaxRows = VideoPage::kRows;
  const auto row_of = [](const Frame& f, int row) {
    return &f[static_cast<std::size_t>(VideoPage::index({Row{row}, Col{1}}))];
  };
  // How many cells of each row differ from what the terminal shows there now (none where the
  // row's page cells are the last frame's).
  // A band moves at least two rows: with fewer rows written there is none to look for.
  if (std::count(dirty_.begin() + 1, dirty_.begin() + rows_ + 1, true) < 2) return none;
  std::array<int, kMaxRows + 2> differing{};
  int changed_rows = 0;
  for (int r = 1; r <= rows_; ++r) {
    if (!dirty_[static_cast<std::size_t>(r)]) continue;
    differing[static_cast<std::size_t>(r)] = differing_cells(row_of(target_, r), row_of(shown_, r));
    changed_rows += differing[static_cast<std::size_t>(r)] > 0 ? 1 : 0;
  }
  if (changed_rows < 2) return none;

  // A moved block shows as changed rows that equal rows shown elsewhere: each such pair votes
  // for its distance.
  for (int r = 1; r <= rows_; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (!target_hashed_[i]) target_hash_[i] = row_hash(row_of(target_, r));
    if (!shown_hashed_[i]) shown_hash_[i] = row_hash(row_of(shown_, r));
    target_hashed_[i] = shown_hashed_[i] = true;
  }
  const RowHashes& target_hash = target_hash_;
  const RowHashes& shown_hash = shown_hash_;
  std::array<int, 2 * kMaxRows + 1> votes{};
  for (int r = 1; r <= rows_; ++r) {
    if (differing[static_cast<std::size_t>(r)] == 0) continue;
    for (int s = 1; s <= rows_; ++s)
      if (s != r &&
          target_hash[static_cast<std::size_t>(r)] == shown_hash[static_cast<std::size_t>(s)])
        ++votes[static_cast<std::size_t>(s - r + kMaxRows)];
  }
  int shift = 0;
  for (int k = 1; k < rows_; ++k)
    for (int signed_k : {k, -k})
      if (votes[static_cast<std::size_t>(signed_k + kMaxRows)] >
          votes[static_cast<std::size_t>(shift + kMaxRows)])
        shift = signed_k;
  if (shift == 0) return none;
  const int m = shift > 0 ? shift : -shift;

  // The new rows come in blank, in the colours set while scrolling: those of the row's last
  // cell where that is a blank (so that the row's blanks need no writing), else the default
  // colours. Each row is priced with its own; the band takes those of its first new row.
  auto fill_for = [this](int row) {
    Pen fill;
    const Shown last =
        target_[static_cast<std::size_t>(VideoPage::index({Row{row}, Col{VideoPage::kCols}}))];
    if (abilities_.fill_in_current_colour && last.ch() == ' ') {
      const Pen pen = pen_of(last.pen_bits());
      fill.fg = pen.fg;
      fill.bg = pen.bg;
    }
    return fill;
  };

  // Gains per row (cells saved against writing the row over what it shows now) when it takes a
  // moved row, or a new blank one; prefix sums make each band's gain one subtraction.
  std::array<int, kMaxRows + 2> moved_gain{}, blank_gain{};
  for (int r = 1; r <= rows_; ++r) {
    const int source = r + shift;
    const int now = differing[static_cast<std::size_t>(r)];
    moved_gain[static_cast<std::size_t>(r)] =
        moved_gain[static_cast<std::size_t>(r - 1)] +
        (source >= 1 && source <= rows_
             ? now - differing_cells(row_of(target_, r), row_of(shown_, source))
             : -VideoPage::kCols);
    const Shown blank = Shown::of(' ', pen_bits(fill_for(r)));
    blank_gain[static_cast<std::size_t>(r)] = blank_gain[static_cast<std::size_t>(r - 1)] + now -
                                              cells_other_than(row_of(target_, r), blank);
  }
  auto sum = [](const std::array<int, kMaxRows + 2>& prefix, int from, int to) {
    return prefix[static_cast<std::size_t>(to)] - prefix[static_cast<std::size_t>(from - 1)];
  };
  // Setting and resetting the region, the move to its edge and one LF (or reverse index) a row.
  const int overhead = 16 + (shift > 0 ? m : 2 * m);
  int best_gain = 0;
  Scroll best;
  for (int top = 1; top <= rows_; ++top) {
    for (int bottom = top + m; bottom <= rows_; ++bottom) {
      const int gain =
          shift > 0 ? sum(moved_gain, top, bottom - m) + sum(blank_gain, bottom - m + 1, bottom)
                    : sum(blank_gain, top, top + m - 1) + sum(moved_gain, top + m, bottom);
      if (gain - overhead > best_gain) {
        best_gain = gain - overhead;
        best = Scroll{top, bottom, shift, fill_for(shift > 0 ? bottom - m + 1 : top)};
      }
    }
  }
  return best;
}

void Renderer::apply_scroll(std::string& out, const Scroll& s) {
  // The new rows take the colours of the pen set while scrolling, where the terminal fills
  // them in the current colours; some terminals carry bold, blink or reverse over as well, so
  // the pen has none of them.
  if (abilities_.fill_in_current_colour) set_pen(out, s.fill);
  // Setting the region moves the cursor to the top left corner, and so does resetting it.
  out += "\x1b[";
  if (s.top != 1) out += std::to_string(s.top);
  out += ';';
  out += std::to_string(s.bottom);
  out += 'r';
  const int m = s.shift > 0 ? s.shift : -s.shift;
  if (s.shift > 0) {
    out += "\x1b[";
    out += std::to_string(s.bottom);
    out += 'H';
    out.append(static_cast<std::size_t>(m), '\n');  // LF on the bottom margin scrolls up
  } else {
    if (s.top != 1) {
      out += "\x1b[";
      out += std::to_string(s.top);
      out += 'H';
    }
    for (int i = 0; i < m; ++i) out += "\x1bM";  // reverse index on the top margin scrolls down
  }
  out += "\x1b[r";
  cursor_row_ = cursor_col_ = 1;

  auto row_at = [this](int row) { return shown_.begin() + VideoPage::index({Row{row}, Col{1}}); };
  if (s.shift > 0) {
    for (int r = s.top; r <= s.bottom - m; ++r)
      std::copy_n(row_at(r + m), VideoPage::kCols, row_at(r));
  } else {
    for (int r = s.bottom; r >= s.top + m; --r)
      std::copy_n(row_at(r - m), VideoPage::kCols, row_at(r));
  }
  const int first_new = s.shift > 0 ? s.bottom - m + 1 : s.top;
  std::fill_n(row_at(first_new), m * VideoPage::kCols, Shown::of(' ', pen_bits(s.fill)));
}

void Renderer::write_changed(std::string& out, std::size_t* after_first) {
  for (const int i : changed_) {
    const int row = i / VideoPage::kCols + 1;
    const int col = i % VideoPage::kCols + 1;
    put_cell(out, {Row{row}, Col{col}}, target_[static_cast<std::size_t>(i)]);
    if (after_first && i == changed_.front()) *after_first = out.size();
  }
}

void Renderer::park(std::string& out, ScreenPos cursor) {
  move_to(out, cursor);
  // The next change most likely comes at the cursor (typing), so leave the pen as that cell
  // needs it: a typed character then costs its glyph alone.
  if (!changed_.empty())
    set_pen(out, pen_of(target_[static_cast<std::size_t>(VideoPage::index(cursor))].pen_bits()));
}

std::string Renderer::render(const VideoPage& page, Viewport view) {
  view.rows = std::clamp(view.rows, 1, VideoPage::kRows);
  // A hidden row beyond the shown ones hides nothing, and all 25 rows hide none.
  if (view.hidden_row < 1 || view.hidden_row > view.rows + 1 || view.rows == VideoPage::kRows)
    view.hidden_row = 0;
  if (view.rows != rows_) {
    invalidate();
    rows_ = view.rows;
  }
  build_target(page, view);

  std::string out;
  const bool repaint = !valid_;
  if (repaint) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    pen_ = Pen{};
    pen_known_ = true;
    cursor_row_ = cursor_col_ = 1;
  } else {
    const Scroll s = find_scroll();
    if (s.shift != 0) {
      apply_scroll(out, s);
      // The band's rows now show what moved into them.
      std::fill(dirty_.begin() + s.top, dirty_.begin() + s.bottom + 1, true);
    }
  }
  changed_.clear();
  for (int row = 1; row <= rows_; ++row) {
    if (!repaint && !dirty_[static_cast<std::size_t>(row)]) continue;
    const int first = VideoPage::index({Row{row}, Col{1}});
    const Shown* shown_row = &shown_[static_cast<std::size_t>(first)];
    const Shown* target_row = &target_[static_cast<std::size_t>(first)];
    if (!repaint && std::memcmp(shown_row, target_row, VideoPage::kCols * sizeof(Shown)) == 0)
      continue;
    if (repaint) {
      for (int c = 0; c < VideoPage::kCols; ++c) changed_.push_back(first + c);
    } else {
      each_changed_cell(shown_row, target_row, [&](int c) { changed_.push_back(first + c); });
    }
  }
  valid_ = true;
  // Once the frame is written the terminal shows the target.
  shown_hash_ = target_hash_;
  shown_hashed_ = target_hashed_;

  const int cursor_row = view.screen_row(page.cursor_row());
  const bool visible = cursor_shown(page) && cursor_row >= 1;
  const ScreenPos cursor{Row{std::clamp(cursor_row, 1, rows_)},
                         Col{std::clamp(page.cursor_col(), 1, VideoPage::kCols)}};

  const CursorState before = cursor_state();
  std::string best;
  std::size_t after_first = 0;  // where the first changed cell's bytes end
  write_changed(best, &after_first);
  const std::size_t written = best.size();
  if (visible) park(best, cursor);
  // A few cells away from the cursor (the header's line number) may cost less written between
  // saving the cursor and restoring it, which brings back its colours as well: saved where the
  // cursor stands, or where it goes. Whichever frame is shortest is sent.
  // Either try costs the two escapes and at least the first cell's glyph beyond the cells after
  // it: a frame already that short (a typed character) cannot lose, and the tries are skipped.
  const std::size_t shortest_try =
      written - after_first + kSaveCursor.size() + kRestoreCursor.size() + 1;
  if (visible && !changed_.empty() && changed_.size() <= kSaveRestoreCells &&
      abilities_.scroll_region && best.size() > shortest_try) {
    CursorState best_state = cursor_state();
    // Neither try writes the cells again: from the same cursor and pen they come out as the
    // bytes written above, and from anywhere else only the first cell's move and colours differ
    // (after it, cursor and pen are the same). The moves between cells never read cells not
    // written yet, so it does not matter that they are written already.
    const std::string cells = best.substr(0, written);
    set_cursor_state(before);
    std::string parked;
    park(parked, cursor);
    const CursorState at_cursor = cursor_state();
    auto consider = [&](std::string tried) {
      if (tried.size() < best.size()) {
        best = std::move(tried);
        best_state = at_cursor;
      }
    };
    // Saved where the cursor stands: afterwards cursor and pen are as they were, then parked.
    if (before.row > 0 && before.col > 0 && before.pen_known) {
      std::string tried;
      tried += kSaveCursor;
      tried += cells;
      tried += kRestoreCursor;
      tried += parked;
      consider(std::move(tried));
    }
    // Parked first, saved there.
    if (at_cursor.pen_known) {
      std::string tried = parked;
      tried += kSaveCursor;
      const int first = changed_.front();
      put_cell(tried, {Row{first / VideoPage::kCols + 1}, Col{first % VideoPage::kCols + 1}},
               target_[static_cast<std::size_t>(first)]);
      tried.append(cells, after_first);
      tried += kRestoreCursor;
      consider(std::move(tried));
    }
    set_cursor_state(best_state);
  }
  out += best;

  if (visible) {
    // A cursor of one or two scan lines is an underline, a taller one a block (both blink, as
    // the PC's hardware cursor does).
    const int style = page.cursor_end() - page.cursor_start() + 1 >= 3 ? 1 : 3;
    if (style != cursor_style_) {
      out += "\x1b[";
      out += std::to_string(style);
      out += " q";
      cursor_style_ = style;
    }
    if (cursor_shown_ != 1) {
      out += "\x1b[?25h";
      cursor_shown_ = 1;
    }
  } else if (cursor_shown_ != 0) {
    out += "\x1b[?25l";
    cursor_shown_ = 0;
  }

  if (synchronized_ && out.size() >= kSynchronizedFrameBytes)
    out.insert(0, "\x1b[?2026h").append("\x1b[?2026l");
  return out;
}

}  // namespace weza::terminal
