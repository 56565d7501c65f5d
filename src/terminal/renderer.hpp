// The terminal renderer: turns the video page into the bytes that bring the terminal's screen up
// to date. It keeps the frame it sent last and writes only the cells that changed, with the
// cheapest cursor moves and SGR changes, so that typing a character costs a few bytes and an
// unchanged page costs none. A block of rows that moved up or down (the sheet scrolled, a row
// inserted or deleted) is moved by the terminal's scroll region, so only the new rows are
// written; a few cells away from the cursor are written between saving and restoring the
// cursor, which brings back its colours too. Pure: no file descriptor, no environment; the
// front decides the colour mode, the terminal's abilities and the rows shown, and writes the
// bytes.
//
// The bytes assume the front has switched output processing off (LF moves down one row and
// keeps the column) and autowrap off (writing the last column never scrolls).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/video.hpp"

namespace weza::terminal {

enum class ColourMode {
  TrueColour,  // the 16 VGA colours as 24-bit RGB
  Ansi16,      // the 16 ANSI colours (90..97 and 100..107 for the bright ones)
  Ansi8,       // 8 colours, bright foreground as bold (the Linux console)
  Monochrome,  // no colours: attributes (reverse, bold, underline) by the colours, see below
};

// The colour mode for a terminal: TERM, COLORTERM and NO_COLOR as the environment holds them
// (empty when unset).
ColourMode choose_colour_mode(std::string_view term, std::string_view colorterm,
                              std::string_view no_color);

// The 24-bit colour of VGA colour 0..15.
std::uint32_t vga_rgb(int colour);

// What a terminal can do beyond moving the cursor and writing cells.
struct TerminalAbilities {
  // A scroll region (DECSTBM) and saving and restoring the cursor with its colours (DECSC,
  // DECRC): every terminal of the VT100 family has both.
  bool scroll_region = true;
  // Scrolling fills the new rows with the current background colour (xterm, tmux, the Linux
  // console, most emulators); elsewhere (GNU screen by default) with the default colours.
  bool fill_in_current_colour = true;
};

// The abilities for a terminal: TERM, and TMUX as the environment holds it (empty when unset).
TerminalAbilities terminal_abilities(std::string_view term, std::string_view tmux);

// The part of the page the terminal shows: screen rows 1 .. rows show the page's rows in order,
// leaving out hidden_row (0: none), so a terminal one row short of the page shows every row of
// it but one.
struct Viewport {
  int rows = platform::VideoPage::kRows;
  int hidden_row = 0;

  // The page row on screen row screen_row.
  constexpr int page_row(int screen_row) const {
    return hidden_row > 0 && screen_row >= hidden_row ? screen_row + 1 : screen_row;
  }
  // The screen row that shows page row page_row, 0 where none does.
  constexpr int screen_row(int page_row) const {
    if (page_row == hidden_row) return 0;
    const int s = hidden_row > 0 && page_row > hidden_row ? page_row - 1 : page_row;
    return s >= 1 && s <= rows ? s : 0;
  }
  friend constexpr bool operator==(const Viewport&, const Viewport&) = default;
};

// Whether the page shows a cursor: the BIOS hides it with bit 5 of the start line, and a start
// line after the end line shows none either.
bool cursor_shown(const platform::VideoPage& page);

class Renderer {
 public:
  // Frames of at least this many bytes are wrapped in synchronized output, where it is on.
  static constexpr std::size_t kSynchronizedFrameBytes = 512;

  // Frames that change at most this many cells also try writing them between saving and
  // restoring the cursor; larger frames gain too little from it to be worth the second try.
  static constexpr std::size_t kSaveRestoreCells = 160;

  explicit Renderer(ColourMode mode = ColourMode::Ansi16, TerminalAbilities abilities = {})
      : mode_(mode), abilities_(abilities) {}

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

  // The bytes that make the terminal show the rows of page that view names; empty when it
  // already does. A viewport of another height than the last one repaints everything.
  std::string render(const platform::VideoPage& page, Viewport view = {});

 private:
  // What the terminal is told for one cell's colours.
  struct Pen {
    std::int8_t fg = -1;  // VGA colour 0..15, -1 the terminal's default
    std::int8_t bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    friend bool operator==(const Pen&, const Pen&) = default;
  };
  // A cell as the terminal shows it, in one word, so that rows compare and hash as integers:
  // the glyph in bits 0..7, then the foreground and the background colour plus one (5 bits
  // each), bold, blink, reverse and underline.
  struct Shown {
    std::uint32_t bits = 0;
    static constexpr std::uint32_t kUnderline = 1u << 21;
    static Shown of(std::uint8_t ch, std::uint32_t pen_bits) { return {ch | pen_bits}; }
    std::uint8_t ch() const { return static_cast<std::uint8_t>(bits & 0xFF); }
    std::uint32_t pen_bits() const { return bits & ~0xFFu; }
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  static_assert(std::has_unique_object_representations_v<Shown>);
  static std::uint32_t pen_bits(const Pen& pen);
  static Pen pen_of(std::uint32_t pen_bits);

  // Where the cursor stands and which pen is set: what saving the cursor keeps.
  struct CursorState {
    int row = 0;
    int col = 0;
    Pen pen;
    bool pen_known = false;
  };
  // A band of rows that moved by shift rows (positive: up).
  struct Scroll {
    int top = 0;
    int bottom = 0;
    int shift = 0;
    Pen fill;
  };
  using Frame = std::array<Shown, platform::VideoPage::kCells>;

  // Cells of two rows that differ, cells of a row other than one cell, and a hash of a row (all
  // over kCols cells).
  static int differing_cells(const Shown* a, const Shown* b);
  static int cells_other_than(const Shown* row, Shown cell);
  static std::uint64_t row_hash(const Shown* cells);
  CursorState cursor_state() const { return {cursor_row_, cursor_col_, pen_, pen_known_}; }
  void set_cursor_state(const CursorState& s);
  Pen pen_for(const platform::VideoPage& page, std::uint8_t attr) const;
  // Brings target_ up to the page: only rows whose page cells changed since the last frame are
  // built again (all of them after the palette changed or the terminal was forgotten), and they
  // are marked in dirty_. A row that shows what a row near it showed last frame (the sheet
  // scrolled) is taken over from there, built and hashed already.
  void build_target(const platform::VideoPage& page, const Viewport& view);
  Shown shown_of(platform::Cell from) const;
  void build_row(const platform::Cell* from, Shown* to) const;
  // The best band to scroll, or a shift of 0 when scrolling would not save bytes.
  Scroll find_scroll();
  void apply_scroll(std::string& out, const Scroll& s);
  // Writes every changed cell (as listed in changed_) from the current cursor and pen;
  // after_first, where given, is where the first cell's bytes end in out.
  void write_changed(std::string& out, std::size_t* after_first = nullptr);
  // Moves to where the cursor shows and leaves the pen as its cell needs it.
  void park(std::string& out, ScreenPos cursor);
  void append_colour(std::string& out, int colour, bool background) const;
  void set_pen(std::string& out, const Pen& pen);
  void move_to(std::string& out, ScreenPos to);
  // Bytes that write the cells from (from_col,row) up to before to_col as they are shown, or
  // false when one of them needs another pen than the current one.
  bool write_through(std::string& out, int row, int from_col, int to_col) const;
  void put_cell(std::string& out, ScreenPos at, const Shown& cell);

  void append_glyph(std::string& out, std::uint8_t ch) const;

  ColourMode mode_;
  TerminalAbilities abilities_;

  bool synchronized_ = false;
  bool narrow_boxes_ = false;
  bool valid_ = false;        // shown_ is what the terminal shows
  int rows_ = 0;              // screen rows of the last frame
  Frame shown_{};             // screen rows 1..rows_, what the terminal shows
  Frame target_{};            // the frame being rendered
  std::vector<int> changed_;  // indices of the cells to write, in screen order
  // What makes a frame cheap when little changed. After every frame shown_ equals target_, so a
  // row whose page cells are those of the last frame shows as it should: only the rows in dirty_
  // can differ. The hashes of the shown rows are kept from frame to frame for the same reason.
  using RowFlags = std::array<bool, platform::VideoPage::kRows + 2>;
  using RowHashes = std::array<std::uint64_t, platform::VideoPage::kRows + 2>;
  std::array<platform::Cell, platform::VideoPage::kCells> source_{};  // page cells per screen row
  bool source_valid_ = false;                    // source_ holds the rows of the last frame
  std::array<std::uint32_t, 256> pens_{};        // pen bits per attribute byte
  std::array<std::uint8_t, 16> pens_palette_{};  // the palette pens_ was made for
  bool pens_valid_ = false;
  // The page as source_ was taken from it, and through which viewport: its rows not written
  // since need no comparing.
  platform::VideoPage::Look source_look_;
  Viewport source_view_;
  RowFlags dirty_{};
  RowHashes target_hash_{};  // where target_hashed_ says so: rows are hashed only when a scroll
  RowHashes shown_hash_{};   // is looked for
  RowFlags target_hashed_{};
  RowFlags shown_hashed_{};
  bool pen_known_ = false;
  Pen pen_;
  int cursor_row_ = 0;     // 0: unknown
  int cursor_col_ = 0;     // 0: unknown (also after the last column, where terminals differ)
  int cursor_shown_ = -1;  // -1 unknown, 0 hidden, 1 shown
  int cursor_style_ = -1;  // DECSCUSR value last sent, -1 unknown
};

}  // namespace weza::terminal
