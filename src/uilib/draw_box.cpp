// draw box: frame lines, centred title, blank interior and shadow, all through fast print except
// the shadow, which changes attribute bytes in place.
#include <string>

#include "core/text.hpp"
#include "uilib/windows.hpp"

namespace weza::uilib {

int title_column(int col, int width, int title_length) {
  // Twice the exact column; an odd value lies halfway between two columns.
  const int twice = 2 * col + width - title_length;
  if (twice % 2 == 0) return twice / 2;
  const int below = (twice - 1) / 2;
  return below % 2 == 0 ? below : below + 1;
}

void draw_box(platform::VideoPage& page, ScreenRect box, std::string_view title,
              std::uint8_t frame_attr, std::uint8_t interior_attr, int frame_style, bool shadow) {
  const int row = box.top_left.row;
  const int col = box.top_left.col;
  const int height = box.height;
  const int width = box.width;
  if (frame_style < 1 || frame_style > 4) frame_style = 1;
  const std::string_view f = kFrameStyles[static_cast<std::size_t>(frame_style - 1)];
  const int inner = width > 2 ? width - 2 : 0;
  const std::string horizontal(static_cast<std::size_t>(inner), f[4]);

  fast_print(page, {Row{row}, Col{col}}, Text(1, f[0]) + horizontal + f[1], frame_attr);
  if (!title.empty()) {
    // A box narrower than 4 columns has no room for a title.
    const Text cut = left(title, width - 4);
    if (!cut.empty())
      fast_print(page, {Row{row}, Col{title_column(col, width, len(cut))}}, cut, frame_attr);
  }
  for (int r = row + 1; r <= row + height - 2; ++r) {
    fast_print(page, {Row{r}, Col{col}}, std::string_view(&f[5], 1), frame_attr);
    fast_print(page, {Row{r}, Col{col + width - 1}}, std::string_view(&f[5], 1), frame_attr);
  }
  fast_print(page, {Row{row + height - 1}, Col{col}}, Text(1, f[2]) + horizontal + f[3],
             frame_attr);
  const Text interior = blanks(inner);
  for (int r = row + 1; r <= row + height - 2; ++r)
    fast_print(page, {Row{r}, Col{col + 1}}, interior, interior_attr);

  if (!shadow) return;
  // Shadow cells off the screen (the message box's row 26, a box ending at column 80) are
  // skipped rather than wrapped onto the next row.
  auto darken = [&](ScreenPos p) {
    if (page.inside(p)) page.at(p).attr &= 0x0F;
  };
  for (int c = col + 1; c <= col + width; ++c) darken({Row{row + height}, Col{c}});
  for (int r = row + 1; r < row + height; ++r) darken({Row{r}, Col{col + width}});
}

}  // namespace weza::uilib
