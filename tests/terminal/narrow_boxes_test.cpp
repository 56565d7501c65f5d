// Narrow stand-ins for box-drawing glyphs where the terminal would draw them double-wide.
#include <gtest/gtest.h>

#include "terminal/renderer.hpp"

namespace weza::test {
namespace {

using namespace weza::terminal;

TEST(NarrowBoxes, BoxGlyphsBecomeAsciiAndEverythingElseStays) {
  platform::VideoPage page;
  page.clear(0x07);
  const std::string row = "\xC9\xCD\xBB\xBA\xC4\xB3\xDB\xB1\x84\xE0";  // ╔═╗║─│█▒äα
  for (std::size_t i = 0; i < row.size(); ++i)
    page.at({Row{1}, Col{static_cast<int>(i) + 1}}) =
        platform::Cell{static_cast<std::uint8_t>(row[i]), 0x07};
  Renderer r(ColourMode::Ansi16);
  r.set_narrow_boxes(true);
  const std::string out = r.render(page);
  EXPECT_NE(out.find("+=+|-|##\xC3\xA4\xCE\xB1"), std::string::npos);
  EXPECT_EQ(out.find("\xE2\x95"), std::string::npos);  // no box-drawing code point left
  // Switching back repaints with the real glyphs.
  r.set_narrow_boxes(false);
  EXPECT_NE(r.render(page).find("\xE2\x95\x94"), std::string::npos);  // ╔
}

}  // namespace
}  // namespace weza::test
