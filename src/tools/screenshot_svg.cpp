// The page as SVG: one background rectangle per run of equal background colour and one <text> per
// run of equal colours, each row on its own baseline.
#include "tools/screenshot_svg.hpp"

#include <cstdio>

#include "core/cp437.hpp"
#include "terminal/renderer.hpp"

namespace weza::screenshot {

namespace {

using platform::VideoPage;

std::string hex(std::uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buf;
}

// Glyphs that leave the cell empty: no text is drawn for them.
bool blank(std::uint8_t ch) {
  return ch == 0x00 || ch == 0x20 || ch == 0xFF;
}

void append_escaped_glyph(std::string& out, std::uint8_t ch) {
  switch (ch) {
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    default:
      // Bytes that show as blanks (NUL, 0xFF) are plain blanks inside a run.
      cp437::append_utf8(out, blank(ch) ? std::uint8_t{' '} : ch);
  }
}

void rect(std::string& out, int x, int y, int w, int h, std::uint32_t rgb) {
  out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
         std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + hex(rgb) +
         "\"/>\n";
}

void background_runs(std::string& out, const VideoPage& page, int row, const SvgLayout& l) {
  const int y = (row - 1) * l.cell_height;
  int start = 1;
  for (int col = 2; col <= VideoPage::kCols + 1; ++col) {
    if (col <= VideoPage::kCols && background_rgb(page, page.at({Row{row}, Col{col}}).attr) ==
                                       background_rgb(page, page.at({Row{row}, Col{start}}).attr))
      continue;
    rect(out, (start - 1) * l.cell_width, y, (col - start) * l.cell_width, l.cell_height,
         background_rgb(page, page.at({Row{row}, Col{start}}).attr));
    start = col;
  }
}

bool same_look(const VideoPage& page, std::uint8_t a, std::uint8_t b) {
  return foreground_rgb(page, a) == foreground_rgb(page, b) &&
         background_rgb(page, a) == background_rgb(page, b);
}

// One text run: cells first..last of a row, blanks at its ends left out. Every glyph gets its
// cell's x position, so the columns line up whatever the reader's monospace font measures and
// whichever font supplies a glyph it lacks.
void text_run(std::string& out, const VideoPage& page, int row, int first, int last,
              const SvgLayout& l) {
  while (first <= last && blank(page.at({Row{row}, Col{first}}).ch)) ++first;
  while (last >= first && blank(page.at({Row{row}, Col{last}}).ch)) --last;
  if (first > last) return;
  std::string xs;
  for (int col = first; col <= last; ++col) {
    if (col > first) xs += ' ';
    xs += std::to_string((col - 1) * l.cell_width);
  }
  const int y = (row - 1) * l.cell_height + l.baseline;
  out += "<text x=\"" + xs + "\" y=\"" + std::to_string(y) + "\" fill=\"" +
         hex(foreground_rgb(page, page.at({Row{row}, Col{first}}).attr)) + "\">";
  for (int col = first; col <= last; ++col)
    append_escaped_glyph(out, page.at({Row{row}, Col{col}}).ch);
  out += "</text>\n";
}

void text_runs(std::string& out, const VideoPage& page, int row, const SvgLayout& l) {
  int start = 1;
  for (int col = 2; col <= VideoPage::kCols + 1; ++col) {
    if (col <= VideoPage::kCols &&
        same_look(page, page.at({Row{row}, Col{col}}).attr, page.at({Row{row}, Col{start}}).attr))
      continue;
    text_run(out, page, row, start, col - 1, l);
    start = col;
  }
}

// The cursor's scan lines as the page sets them (0..7 of an eight-line cell), in the colour of
// the character under it.
void cursor(std::string& out, const VideoPage& page, const SvgLayout& l) {
  const ScreenPos at = page.cursor();
  if (!page.cursor_visible() || !page.inside(at)) return;
  const int start = page.cursor_start() & 7, end = page.cursor_end() & 7;
  if (end < start) return;
  const int top = (at.row - 1) * l.cell_height + start * l.cell_height / 8;
  const int height = (end - start + 1) * l.cell_height / 8;
  rect(out, (at.col - 1) * l.cell_width, top, l.cell_width, height,
       foreground_rgb(page, page.at(at).attr));
}

}  // namespace

std::uint32_t foreground_rgb(const VideoPage& page, std::uint8_t attr) {
  return terminal::vga_rgb(page.palette(attr & 15));
}

std::uint32_t background_rgb(const VideoPage& page, std::uint8_t attr) {
  return terminal::vga_rgb(page.palette((attr >> 4) & 7));
}

std::string render_svg(const VideoPage& page, const std::string& title_utf8,
                       const SvgLayout& layout) {
  const int width = VideoPage::kCols * layout.cell_width;
  const int height = VideoPage::kRows * layout.cell_height;
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
                    std::to_string(width) + " " + std::to_string(height) +
                    "\" xml:space=\"preserve\">\n";
  out += "<title>";
  for (unsigned char c : title_utf8) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else
      out += static_cast<char>(c);
  }
  out += "</title>\n<g shape-rendering=\"crispEdges\">\n";
  for (int row = 1; row <= VideoPage::kRows; ++row) background_runs(out, page, row, layout);
  out += "</g>\n<g font-family=\"DejaVu Sans Mono, Consolas, Menlo, monospace\" font-size=\"" +
         std::to_string(layout.font_size) + "\">\n";
  for (int row = 1; row <= VideoPage::kRows; ++row) text_runs(out, page, row, layout);
  out += "</g>\n";
  if (layout.cursor) cursor(out, page, layout);
  out += "</svg>\n";
  return out;
}

}  // namespace weza::screenshot
