// Draws the 80x25 video page as an SVG picture: each cell's colours through the page's palette
// and the 16 VGA colours, each character as its code page 437 glyph in a monospace font. The
// README's pictures are made with it, so they show what the program really puts on the page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video.hpp"

namespace weza::screenshot {

struct SvgLayout {
  int cell_width = 9;  // the VGA text mode's 720x400 pixels
  int cell_height = 16;
  int font_size = 15;  // DejaVu Sans Mono is then 9 pixels wide, for renderers without x lists
  int baseline = 12;   // of the glyphs, from the top of the cell
  bool cursor = true;  // draw the hardware cursor when the page shows it
};

// The RGB value (0xRRGGBB) a cell's foreground and background show with the page's palette; the
// background has three bits (the fourth is the blink bit, which a still picture ignores).
std::uint32_t foreground_rgb(const platform::VideoPage& page, std::uint8_t attr);
std::uint32_t background_rgb(const platform::VideoPage& page, std::uint8_t attr);

// The whole page as a standalone SVG document. The title names the picture for screen readers.
std::string render_svg(const platform::VideoPage& page, const std::string& title_utf8,
                       const SvgLayout& layout = {});

}  // namespace weza::screenshot
