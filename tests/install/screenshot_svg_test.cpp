// The README's pictures: the SVG drawing of the video page. Colours must be the VGA colours after
// the page's palette, glyphs the code page 437 ones, and every run of cells must sit at its
// columns.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/video.hpp"
#include "tools/screenshot_svg.hpp"

namespace weza::test {
namespace {

using namespace weza::screenshot;

using platform::VideoPage;

struct Element {
  std::string attrs;
  std::string body;
};

// The <text> elements of a picture, in order.
std::vector<Element> texts(const std::string& svg) {
  std::vector<Element> out;
  const std::regex re("<text ([^>]*)>([^<]*)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back({(*it)[1], (*it)[2]});
  return out;
}

// The <rect> elements of a picture as their attribute text.
std::vector<std::string> rects(const std::string& svg) {
  std::vector<std::string> out;
  const std::regex re("<rect ([^/]*)/>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
       ++it)
    out.push_back((*it)[1]);
  return out;
}

std::vector<std::string> rects_at_y(const std::string& svg, int y) {
  std::vector<std::string> out;
  for (const auto& r : rects(svg))
    if (r.find(" y=\"" + std::to_string(y) + "\"") != std::string::npos) out.push_back(r);
  return out;
}

void put(VideoPage& page, ScreenPos from, const std::string& bytes, std::uint8_t attr) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    page.at({Row{from.row}, Col{from.col + static_cast<int>(i)}}) = {
        static_cast<std::uint8_t>(bytes[i]), attr};
}

VideoPage blue_page() {
  VideoPage page;
  page.clear(0x1F);
  page.set_cursor_visible(false);
  return page;
}

TEST(ScreenshotColours, TheSixteenVgaColours) {
  const std::uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  const VideoPage page;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(foreground_rgb(page, static_cast<std::uint8_t>(i)), vga[i]) << "colour " << i;
    // Backgrounds have three bits: bit 7 blinks and does not brighten.
    EXPECT_EQ(background_rgb(page, static_cast<std::uint8_t>(i << 4)), vga[i & 7])
        << "background " << i;
  }
}

TEST(ScreenshotColours, ThePaletteMapsBothColours) {
  VideoPage page = blue_page();
  page.set_palette(1, 4);   // blue shows red
  page.set_palette(15, 0);  // white shows black
  EXPECT_EQ(background_rgb(page, 0x1F), 0xAA0000u);
  EXPECT_EQ(foreground_rgb(page, 0x1F), 0x000000u);
  EXPECT_EQ(foreground_rgb(page, 0x1E), 0xFFFF55u);  // yellow is left alone
  const std::string svg = render_svg(page, "t");
  EXPECT_NE(svg.find("fill=\"#AA0000\""), std::string::npos);
  EXPECT_EQ(svg.find("fill=\"#0000AA\""), std::string::npos) << "a blue cell despite the palette";
}

TEST(ScreenshotSvg, OneTextPerRunAtItsCells) {
  VideoPage page = blue_page();
  put(page, {Row{2}, Col{3}}, "2+3 =", 0x1F);
  put(page, {Row{2}, Col{8}}, "  5", 0x1E);  // a result in yellow behind its "="
  const auto t = texts(render_svg(page, "t"));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].body, "2+3 =");
  EXPECT_NE(t[0].attrs.find("x=\"18 27 36 45 54\""), std::string::npos) << t[0].attrs;
  EXPECT_NE(t[0].attrs.find("y=\"28\""), std::string::npos) << t[0].attrs;  // row 2's baseline
  EXPECT_NE(t[0].attrs.find("fill=\"#FFFFFF\""), std::string::npos);
  // The run's leading blanks are not drawn; its glyph stands in column 10.
  EXPECT_EQ(t[1].body, "5");
  EXPECT_NE(t[1].attrs.find("x=\"81\""), std::string::npos) << t[1].attrs;
  EXPECT_NE(t[1].attrs.find("fill=\"#FFFF55\""), std::string::npos);
}

TEST(ScreenshotSvg, BackgroundRunsCoverEveryRow) {
  VideoPage page = blue_page();
  put(page, {Row{5}, Col{4}}, "DEF", 0x4F);  // white on red in columns 4..6 of row 5
  const std::string svg = render_svg(page, "t");
  for (int row = 1; row <= 25; ++row) {
    const auto r = rects_at_y(svg, (row - 1) * 16);
    if (row != 5) {
      ASSERT_EQ(r.size(), 1u) << "row " << row;
      EXPECT_NE(r[0].find("x=\"0\" y=\"" + std::to_string((row - 1) * 16) +
                          "\" width=\"720\" height=\"16\" fill=\"#0000AA\""),
                std::string::npos)
          << r[0];
    }
  }
  const auto r5 = rects_at_y(svg, 64);
  ASSERT_EQ(r5.size(), 3u);
  EXPECT_NE(r5[0].find("x=\"0\" y=\"64\" width=\"27\" height=\"16\" fill=\"#0000AA\""),
            std::string::npos);
  EXPECT_NE(r5[1].find("x=\"27\" y=\"64\" width=\"27\" height=\"16\" fill=\"#AA0000\""),
            std::string::npos);
  EXPECT_NE(r5[2].find("x=\"54\" y=\"64\" width=\"666\" height=\"16\" fill=\"#0000AA\""),
            std::string::npos);
}

TEST(ScreenshotSvg, BlinkingCellsLookLikeTheirSteadyNeighbours) {
  VideoPage page = blue_page();
  put(page, {Row{3}, Col{1}}, "AB", 0x1F);
  put(page, {Row{3}, Col{3}}, "CD", 0x9F);  // the same colours with the blink bit
  const auto t = texts(render_svg(page, "t"));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].body, "ABCD");
}

TEST(ScreenshotSvg, CodePage437GlyphsAndXmlEscapes) {
  VideoPage page = blue_page();
  put(page, {Row{4}, Col{1}}, "\xC9\xCD\xBB<&>\xE3\xFB\xFD\x84\xE1\x15", 0x1F);
  put(page, {Row{6}, Col{1}}, std::string("a\0b", 3), 0x1F);  // NUL shows as a blank
  const std::string svg = render_svg(page, "Tasten & <Hilfe>");
  const auto t = texts(svg);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].body, "╔═╗&lt;&amp;&gt;π√²äß§");
  EXPECT_EQ(t[1].body, "a b");
  EXPECT_NE(svg.find("<title>Tasten &amp; &lt;Hilfe></title>"), std::string::npos);
}

TEST(ScreenshotSvg, TheCursorIsDrawnOnlyWhenShown) {
  VideoPage page = blue_page();
  put(page, {Row{3}, Col{5}}, "x", 0x1E);
  page.set_cursor({Row{3}, Col{5}});
  page.set_cursor_shape(6, 7);
  EXPECT_EQ(rects_at_y(render_svg(page, "t"), 44).size(), 0u);
  page.set_cursor_visible(true);
  const auto r = rects_at_y(render_svg(page, "t"), 44);  // scan lines 6 and 7 of row 3
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NE(r[0].find("x=\"36\" y=\"44\" width=\"9\" height=\"4\" fill=\"#FFFF55\""),
            std::string::npos)
      << r[0];
  SvgLayout no_cursor;
  no_cursor.cursor = false;
  EXPECT_EQ(rects_at_y(render_svg(page, "t", no_cursor), 44).size(), 0u);
}

TEST(ScreenshotSvg, TheDocumentIsTheWholePage) {
  const std::string svg = render_svg(blue_page(), "t");
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"400\"", 0),
            0u);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_EQ(texts(svg).size(), 0u);  // a blank page has no glyph to draw
}

}  // namespace
}  // namespace weza::test
