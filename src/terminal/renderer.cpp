// The terminal renderer: changed cells only, cheapest cursor moves, SGR diffed against the colours
// the terminal shows (resolved through the page's palette).
#include "terminal/renderer.hpp"

#include <algorithm>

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

void append_number_move(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
}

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

void Renderer::invalidate() {
  valid_ = false;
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
      p.reverse = brightness(bg) > brightness(fg);
      p.bold = !p.reverse && fg >= 8;
      break;
  }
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
    if (pen_.fg != pen.fg) {
      if (!diff.empty()) diff += ';';
      if (pen.fg < 0)
        diff += "39";
      else
        append_colour(diff, pen.fg, false);
    }
    if (pen_.bg != pen.bg) {
      if (!diff.empty()) diff += ';';
      if (pen.bg < 0)
        diff += "49";
      else
        append_colour(diff, pen.bg, true);
    }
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
  for (int c = from_col; c < to_col; ++c) {
    const Shown& s = shown_[static_cast<std::size_t>(VideoPage::index(c, row))];
    if (!(s.pen == pen_)) return false;
    append_glyph(out, s.ch);
  }
  return true;
}

void Renderer::move_to(std::string& out, int col, int row) {
  if (cursor_row_ == row && cursor_col_ == col) return;
  // Absolute position: always possible.
  std::string best = "\x1b[";
  if (row != 1 || col != 1) best += std::to_string(row);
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

void Renderer::put_cell(std::string& out, int col, int row, const Shown& cell) {
  move_to(out, col, row);
  set_pen(out, cell.pen);
  append_glyph(out, cell.ch);
  shown_[static_cast<std::size_t>(VideoPage::index(col, row))] = cell;
  cursor_col_ = col < VideoPage::kCols ? col + 1 : 0;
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
}  // namespace

void Renderer::append_glyph(std::string& out, std::uint8_t ch) const {
  const char32_t cp = cp437::kGlyph[ch];
  if (narrow_boxes_ && cp >= 0x2500 && cp <= 0x259F) {
    out.push_back(narrow_substitute(cp));
    return;
  }
  cp437::append_utf8(out, ch);
}

std::string Renderer::render(const VideoPage& page) {
  std::string out;
  const bool repaint = !valid_;
  if (repaint) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    pen_ = Pen{};
    pen_known_ = true;
    cursor_row_ = cursor_col_ = 1;
  }
  bool wrote_cells = false;
  for (int row = 1; row <= VideoPage::kRows; ++row) {
    for (int col = 1; col <= VideoPage::kCols; ++col) {
      const platform::Cell& c = page.at(col, row);
      const Shown target{c.ch, pen_for(page, c.attr)};
      if (!repaint && shown_[static_cast<std::size_t>(VideoPage::index(col, row))] == target)
        continue;
      put_cell(out, col, row, target);
      wrote_cells = true;
    }
  }
  valid_ = true;

  // The BIOS hides the cursor with bit 5 of the start line; a start after the end shows none
  // either.
  const bool visible = page.cursor_visible() && (page.cursor_start() & 0x20) == 0 &&
                       page.cursor_start() <= page.cursor_end();
  if (visible) {
    const int col = std::clamp(page.cursor_col(), 1, VideoPage::kCols);
    const int row = std::clamp(page.cursor_row(), 1, VideoPage::kRows);
    move_to(out, col, row);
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
    // The next change most likely comes at the cursor (typing), so leave the pen as that cell
    // needs it: a typed character then costs its glyph alone.
    if (wrote_cells) {
      const platform::Cell& under = page.at(col, row);
      set_pen(out, pen_for(page, under.attr));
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
