// The terminal renderer: turns the video page into the bytes that bring the terminal's screen up
// to date. It keeps the frame it sent last and writes only the cells that changed, with the
// cheapest cursor moves and SGR changes, so that typing a character costs a few bytes and an
// unchanged page costs none. Pure: no file descriptor, no environment; the front decides the
// colour mode and writes the bytes.
//
// The bytes assume the front has switched output processing off (LF moves down one row and
// keeps the column) and autowrap off (writing the last column never scrolls).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/video.hpp"

namespace weza::terminal {

enum class ColourMode {
  TrueColour,  // the 16 VGA colours as 24-bit RGB
  Ansi16,      // the 16 ANSI colours (90..97 and 100..107 for the bright ones)
  Ansi8,       // 8 colours, bright foreground as bold (the Linux console)
  Monochrome,  // no colours: reverse video for dark-on-light, bold for bright foregrounds
};

// The colour mode for a terminal: TERM, COLORTERM and NO_COLOR as the environment holds them
// (empty when unset).
ColourMode choose_colour_mode(std::string_view term, std::string_view colorterm,
                              std::string_view no_color);

// The 24-bit colour of VGA colour 0..15.
std::uint32_t vga_rgb(int colour);

class Renderer {
 public:
  // Frames of at least this many bytes are wrapped in synchronized output, where it is on.
  static constexpr std::size_t kSynchronizedFrameBytes = 512;

  explicit Renderer(ColourMode mode = ColourMode::Ansi16) : mode_(mode) {}

  ColourMode colour_mode() const { return mode_; }
  // Whether the terminal answered the query for mode 2026.
  void set_synchronized_output(bool on) { synchronized_ = on; }
  // Where the terminal shows box-drawing glyphs double-wide (ambiguous-width locales), they are
  // drawn with narrow ASCII substitutes instead, so that every cell stays one column wide.
  void set_narrow_boxes(bool on) {
    if (on != narrow_boxes_) valid_ = false;
    narrow_boxes_ = on;
  }
  bool narrow_boxes() const { return narrow_boxes_; }

  // Forget what the terminal shows: the next frame clears it and paints every cell (after a
  // resize, a return from suspension, or anything else that may have changed the screen).
  void invalidate();

  // The bytes that make the terminal show page; empty when it already does.
  std::string render(const platform::VideoPage& page);

 private:
  // What the terminal is told for one cell's colours.
  struct Pen {
    std::int8_t fg = -1;  // VGA colour 0..15, -1 the terminal's default
    std::int8_t bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  struct Shown {
    std::uint8_t ch = 0;
    Pen pen;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  Pen pen_for(const platform::VideoPage& page, std::uint8_t attr) const;
  void append_colour(std::string& out, int colour, bool background) const;
  void set_pen(std::string& out, const Pen& pen);
  void move_to(std::string& out, int col, int row);
  // Bytes that write the cells from (from_col,row) up to before to_col as they are shown, or
  // false when one of them needs another pen than the current one.
  bool write_through(std::string& out, int row, int from_col, int to_col) const;
  void put_cell(std::string& out, int col, int row, const Shown& cell);

  ColourMode mode_;
  void append_glyph(std::string& out, std::uint8_t ch) const;

  bool synchronized_ = false;
  bool narrow_boxes_ = false;
  bool valid_ = false;  // shown_ is what the terminal shows
  std::array<Shown, platform::VideoPage::kCells> shown_{};
  bool pen_known_ = false;
  Pen pen_;
  int cursor_row_ = 0;     // 0: unknown
  int cursor_col_ = 0;     // 0: unknown (also after the last column, where terminals differ)
  int cursor_shown_ = -1;  // -1 unknown, 0 hidden, 1 shown
  int cursor_style_ = -1;  // DECSCUSR value last sent, -1 unknown
};

}  // namespace weza::terminal
