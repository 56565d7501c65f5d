// A real terminal emulator (libvterm) to read the renderer's bytes back: glyphs, colours, cursor.
// Only built where libvterm is installed; tests using it skip otherwise.
#pragma once

#ifdef WEZA_HAVE_VTERM

#include <vterm.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/screen_pos.hpp"

namespace weza::test {

// Owns one emulator: feed() changes its state and the accessors read it back. Positions are
// 1-based here and 0-based in libvterm. Copying is deleted because the destructor frees vt_ and
// libvterm holds this object's address for its callbacks.
class VtScreen {
 public:
  VtScreen(int cols = 80, int rows = 25) : vt_(vterm_new(rows, cols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &VtScreen::on_prop;
    // libvterm keeps the pointer to callbacks_, so the table is a member, not a local. Registering
    // before the reset lets on_prop see the properties the reset reports.
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~VtScreen() { vterm_free(vt_); }
  VtScreen(const VtScreen&) = delete;
  VtScreen& operator=(const VtScreen&) = delete;

  void feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }

  VTermScreenCell cell(ScreenPos at) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{at.row - 1, at.col - 1}, &c);
    return c;
  }
  char32_t glyph(ScreenPos at) const {
    const VTermScreenCell c = cell(at);
    // An erased cell holds no character; reading it as a space makes it equal to a written blank.
    return c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
  }
  // The colour as RGB, or -1 for the terminal's default colour.
  std::int64_t rgb(VTermColor col, bool background) const {
    // Tested before the conversion, which leaves a plain RGB value. col is a copy, so the caller's
    // cell keeps its colour. Red 255, green 128, blue 0 gives 0xFF8000.
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&col) : VTERM_COLOR_IS_DEFAULT_FG(&col)) return -1;
    vterm_screen_convert_color_to_rgb(screen_, &col);
    return (std::int64_t{col.rgb.red} << 16) | (col.rgb.green << 8) | col.rgb.blue;
  }
  // Reverse video isn't applied to fg or bg; it stays a separate attribute of the cell.
  std::int64_t fg(ScreenPos at) const { return rgb(cell(at).fg, false); }
  std::int64_t bg(ScreenPos at) const { return rgb(cell(at).bg, true); }
  // The palette index of an indexed colour (the 16 ANSI colours), -1 otherwise.
  int fg_index(ScreenPos at) const {
    const VTermScreenCell c = cell(at);
    // The default flag is separate from the indexed or RGB kind, so both are tested.
    if (VTERM_COLOR_IS_DEFAULT_FG(&c.fg) || !VTERM_COLOR_IS_INDEXED(&c.fg)) return -1;
    return c.fg.indexed.idx;
  }
  int bg_index(ScreenPos at) const {
    const VTermScreenCell c = cell(at);
    if (VTERM_COLOR_IS_DEFAULT_BG(&c.bg) || !VTERM_COLOR_IS_INDEXED(&c.bg)) return -1;
    return c.bg.indexed.idx;
  }

  int cursor_col() const { return cursor().col + 1; }
  int cursor_row() const { return cursor().row + 1; }
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_shape() const { return cursor_shape_; }

 private:
  // The cursor belongs to libvterm's state layer, not its screen layer.
  VTermPos cursor() const {
    VTermPos p{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    return p;
  }
  // Static because libvterm calls it through a C function pointer; user is the object given at
  // registration. The property decides which member of the value union is valid.
  static int on_prop(VTermProp prop, VTermValue* val, void* user) {
    auto* self = static_cast<VtScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = val->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursor_shape_ = val->number;
    return 1;
  }

  VTerm* vt_;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
  int cursor_shape_ = 0;
};

}  // namespace weza::test

#endif
