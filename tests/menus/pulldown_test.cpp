// The pull-down menu engine over the main menu's bar and lists and a few small menus.
#include "fixture.hpp"
#include "main_menu.hpp"
#include "platform/scan_codes.hpp"

namespace weza::test {
namespace {

using namespace weza::literals;
using namespace std::string_literals;
using weza::Text;
using weza::menus::MenuColours;
using weza::platform::extended_key;
using weza::platform::VideoPage;
using weza::test::cols_text;
using weza::test::main_bar;
using weza::test::main_items;

// Drives the menu engine with scripted keys and checks the choice, the returned key and the
// screen. A test first queues its keys on the front, with look callbacks between them where it
// wants to see the open box, and then calls run, which plays the script to its end and fails if
// keys are left over. The choice comes back in the fixture's menu and item. Everything has to be
// queued before run, because the engine does not return until a key closes the menu.
const std::string kRight = extended_key(weza::scan::kRight),
                  kLeft = extended_key(weza::scan::kLeft);
const std::string kUp = extended_key(weza::scan::kUp), kDown = extended_key(weza::scan::kDown);

struct PulldownTest : weza::test::MenuTest {};

// Repeats a whole string rather than a char, because a line character such as "─" takes several
// bytes in UTF-8, the form the screen text is compared in.
std::string repeat(const char* s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(MenuColoursTest, DefaultsAndSetters) {
  const MenuColours colour = weza::menus::menu_colours(false);
  EXPECT_EQ(colour.bar, 112);
  EXPECT_EQ(colour.title_highlight, 7);
  EXPECT_EQ(colour.frame, 116);
  EXPECT_EQ(colour.item, 112);
  EXPECT_EQ(colour.item_highlight, 7);
  EXPECT_EQ(colour.frame_style, 1);
  MenuColours mono = weza::menus::menu_colours(true);
  EXPECT_EQ(mono.frame, 112);
  EXPECT_EQ(mono.bar, 112);
  // A setter returns the value it replaces: the frame style goes from 1 to 3 and back, so the two
  // calls below give 1 and then 3.
  EXPECT_EQ(mono.set_frame(0x4F), 112);
  EXPECT_EQ(mono.set_bar(1), 112);
  EXPECT_EQ(mono.set_title_highlight(2), 7);
  EXPECT_EQ(mono.set_item(3), 112);
  EXPECT_EQ(mono.set_item_highlight(4), 7);
  EXPECT_EQ(mono.set_frame_style(3), 1);
  EXPECT_EQ(mono.set_frame_style(1), 3);
  EXPECT_EQ(mono.frame, 0x4F);
}

TEST(SplitItems, RowsAndSeparators) {
  EXPECT_EQ(weza::menus::split_items("Neu#-#Ende#-#Zurück#"_cp437),
            (std::vector<Text>{"Neu", "-", "Ende", "-", "Zurück"_cp437}));
  // Two "#" in a row make an empty item, which is kept, while text after the last "#" is dropped.
  EXPECT_EQ(weza::menus::split_items("a##b#rest"), (std::vector<Text>{"a", "", "b"}));
  EXPECT_TRUE(weza::menus::split_items("").empty());
}

TEST_F(PulldownTest, EnterChoosesTheFirstItemOfTheFirstMenu) {
  front.key("\r");
  EXPECT_EQ(run(main_bar(), main_items()), "\r");
  EXPECT_EQ(menu, 1);
  EXPECT_EQ(item, 1);
}

TEST_F(PulldownTest, QuitBoxGeometry) {
  weza::test::fill_pattern(page);
  front.key("Q");
  // Runs while the engine waits for the key after Q. The title starts at column 53 and the box
  // three columns before it; Zurück with two blanks on both sides and the frame needs 6 + 4 + 2 =
  // 12 columns, so 50 to 61.
  front.look([](const VideoPage& p) {
    // Columns 50..61, rows 2..8; the title "Quit" highlighted with a blank either side.
    EXPECT_EQ("\n" + weza::test::block_text(p, 2, 8, 50, 61), R"(
╓──────────╖
║  Neu     ║
╟──────────╢
║  Ende    ║
╟──────────╢
║  Zurück  ║
╙──────────╜
)");
    for (int c = 51; c <= 60; ++c)
      EXPECT_EQ(p.at({Row{3}, Col{c}}).attr, 0x07) << c;  // item 1 selected
    for (int c = 51; c <= 60; ++c) EXPECT_EQ(p.at({Row{5}, Col{c}}).attr, 0x70) << c;
    EXPECT_EQ(p.at({Row{4}, Col{55}}).attr, 0x74);  // separators in the frame colour
    EXPECT_EQ(p.at({Row{2}, Col{50}}).attr, 0x74);
    for (int c = 52; c <= 57; ++c) EXPECT_EQ(p.at({Row{1}, Col{c}}).attr, 0x07) << c;
    for (int c = 4; c <= 10; ++c) EXPECT_EQ(p.at({Row{1}, Col{c}}).attr, 0x70) << c;  // Datei left
  });
  front.key("\r");
  EXPECT_EQ(run(main_bar(), main_items()), "\r");
  EXPECT_EQ(menu, 5);
  EXPECT_EQ(item, 1);
}

// One entry of keys is one key press; menu and item are the choice expected once the last key has
// closed the menu.
struct KeysCase {
  const char* name;
  std::vector<std::string> keys;
  int menu, item;
};

TEST_F(PulldownTest, KeysTable) {
  // A capital opens the menu whose title starts with it, a small letter chooses an item of the
  // open menu: Z then z opens Zeilen and takes its first item, but Q then z takes Zurück. Where
  // several items share a letter the first one wins, so l is Laden and not Löschen.
  const KeysCase cases[] = {
      {"z chooses Zeile einfügen", {"Z", "z"}, 2, 1},
      {"- chooses the row above the first separator", {"Z", "-"}, 2, 3},
      {"s chooses Summe der Ergebnisse", {"Z", "s"}, 2, 10},
      {"d chooses Datum", {"Z", "d"}, 2, 6},
      {"Z opens Zeilen", {"Z", "\r"}, 2, 1},
      {"Escape does not close", {"\x1B", "\x1B", "\r"}, 1, 1},
      {"l chooses Laden", {"l"}, 1, 2},
      {"ö is lower case of Ö but no item", {"\x94", "\r"}, 1, 1},
      {"an umlaut item by its lower case", {"Z", kDown, kDown, "\r"}, 2, 3},
      {"Right opens the next menu", {kRight, "\r"}, 2, 1},
      {"Left from the first opens the last", {kLeft, "\r"}, 5, 1},
      {"Right from the last opens the first", {"Q", kRight, "\r"}, 1, 1},
      {"Down skips a separator", {"Q", kDown, "\r"}, 5, 2},
      {"Down twice", {"Q", kDown, kDown, "\r"}, 5, 3},
      {"Down wraps to the first", {"Q", kDown, kDown, kDown, "\r"}, 5, 1},
      {"Up wraps to the last", {"Q", kUp, "\r"}, 5, 3},
      {"Up skips a separator", {"Q", kUp, kUp, "\r"}, 5, 2},
      {"switching menus selects item 1", {kDown, kDown, "F", "\r"}, 3, 1},
      {"n chooses Neu at once", {"Q", "n"}, 5, 1},
      {"q then z chooses Zurück", {"Q", "z"}, 5, 3},
      {"an unknown key is ignored", {extended_key(weza::scan::kF1), "x", "\r"}, 1, 1},
  };
  // The cases share one fixture, so menu and item still hold the last choice when the next case
  // starts. The engine must begin at menu 1, item 1 all the same, as the Escape case after "Z
  // opens Zeilen" shows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& k : c.keys) front.key(k);
    // A choice made by letter is reported as Enter too, so callers need not tell the two apart.
    EXPECT_EQ(run(main_bar(), main_items()), "\r") << c.name;
    EXPECT_EQ(menu, c.menu) << c.name;
    EXPECT_EQ(item, c.item) << c.name;
    // An open box holds one more entry on the window stack; back at 1, its saved background has
    // been taken off again.
    EXPECT_EQ(lib.windows.depth(), 1) << c.name;
  }
}

TEST_F(PulldownTest, ItemNumbersSkipSeparators) {
  const std::vector<Text> items = {"Neu#-#Ende#-#Zurück#"_cp437};
  front.key(kDown);
  front.key(kDown);
  front.key("\r");
  // Two steps down from Neu reach Zurück, which is row 5 of the box but item 3.
  EXPECT_EQ(run(" Datei ", items), "\r");
  EXPECT_EQ(item, 3);
}

TEST_F(PulldownTest, ASeparatorIsNeverHighlighted) {
  const std::vector<Text> items = {"Neu#-#Ende#-#Zurück#"_cp437};
  // Three steps down go through items 2, 3 and 1, three steps up through 3, 2 and 1, so both
  // directions cross both separators and wrap once.
  for (int k = 0; k < 6; ++k) {
    front.key(k < 3 ? kDown : kUp);
    front.look([](const VideoPage& p) {
      for (int r : {4, 6}) {
        ASSERT_EQ(p.at({Row{r}, Col{1}}).ch,
                  0xC7);  // the box is at column 1 ("  Datei": 3 - 3 = 0 -> 1)
        for (int c = 1; c <= 12; ++c) EXPECT_EQ(p.at({Row{r}, Col{c}}).attr, 0x74) << c << "," << r;
      }
    });
  }
  front.key("\r");
  run("  D ", items);
}

TEST_F(PulldownTest, BlankLeadingItemsAllHaveTheBlankAsHotkey) {
  const std::vector<Text> items = {"  Kopieren#  Einfügen#  Löschen#"_cp437};
  front.key(kDown);
  // The blank finds the first item that starts with a blank, counted from the top and not from the
  // highlighted second item.
  front.key(" ");
  EXPECT_EQ(run("    Block ", items), "\r");
  EXPECT_EQ(item, 1);
}

TEST_F(PulldownTest, AnEndKeyClosesWithThatKey) {
  front.key(kDown);
  front.key(extended_key(weza::scan::kF1));
  // With F1 among the end keys the menu closes on the highlighted item and returns F1; with the
  // default end keys the same key is ignored, as in the last case of KeysTable.
  EXPECT_EQ(run(main_bar(), main_items(), "\r"s + extended_key(weza::scan::kF1)),
            extended_key(weza::scan::kF1));
  EXPECT_EQ(menu, 1);
  EXPECT_EQ(item, 2);
}

TEST_F(PulldownTest, ClosingRestoresTheScreenAndLeavesTheBar) {
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  // Opens the five boxes one after another, so what a box covered must be put back each time the
  // menu changes.
  for (const auto& k : {"Z", "F", "W", "Q", "D"}) front.key(k);
  front.key(kDown);
  front.key("\r");
  run(main_bar(), main_items());
  const Text bar = main_bar();
  for (int c = 1; c <= 80; ++c) {
    // The bar stays in its plain colour with no title highlighted; to the right of its text row 1
    // must be untouched.
    if (c <= weza::len(bar)) {
      EXPECT_EQ(page.at({Row{1}, Col{c}}).ch,
                static_cast<unsigned char>(bar[static_cast<std::size_t>(c - 1)]));
      EXPECT_EQ(page.at({Row{1}, Col{c}}).attr, 0x70) << c;
    } else {
      EXPECT_EQ(page.at({Row{1}, Col{c}}), before[VideoPage::index({Row{1}, Col{c}})]) << c;
    }
  }
  for (int i = VideoPage::index({Row{2}, Col{1}}); i < VideoPage::kCells; ++i)
    ASSERT_EQ(page.cell(i), before[static_cast<std::size_t>(i)]) << i;
}

TEST_F(PulldownTest, WeiteresBoxEndsAtColumn80WithoutWrapping) {
  weza::test::fill_pattern(page);
  const auto before = page.cells();
  front.key("W");
  // Weiteres starts at column 40, so the box starts at 37. Its longest item has 38 characters,
  // which makes 38 + 4 + 2 = 44 columns and puts the right edge at 80.
  front.look([&](const VideoPage& p) {
    EXPECT_EQ(cols_text(p, 2, 37, 37), "╓");
    EXPECT_EQ(cols_text(p, 2, 80, 80), "╖");
    // Seven rows (one a separator): rows 2..10.
    EXPECT_EQ(cols_text(p, 10, 37, 37), "╙");
    EXPECT_EQ(cols_text(p, 10, 80, 80), "╜");
    EXPECT_EQ(cols_text(p, 10, 38, 79), repeat("─", 42));
    EXPECT_EQ(cols_text(p, 6, 37, 80), "╟" + repeat("─", 42) + "╢");
    EXPECT_EQ(cols_text(p, 9, 40, 77), "Nur in dieser Zeile einfügen   / ALT+L");
    // The shadow column would be column 81: nothing of it lands on column 1 of the next rows.
    for (int r = 2; r <= 12; ++r)
      EXPECT_EQ(p.at({Row{r}, Col{1}}), before[VideoPage::index({Row{r}, Col{1}})]) << r;
    // The shadow row below the box.
    for (int c = 38; c <= 80; ++c)
      EXPECT_EQ(p.at({Row{11}, Col{c}}).attr,
                before[VideoPage::index({Row{11}, Col{c}})].attr & 0x0F)
          << c;
  });
  front.key("\r");
  run(main_bar(), main_items());
  EXPECT_EQ(menu, 4);
  for (int i = VideoPage::index({Row{2}, Col{1}}); i < VideoPage::kCells; ++i)
    ASSERT_EQ(page.cell(i), before[static_cast<std::size_t>(i)]) << i;
}

TEST_F(PulldownTest, MonochromeFrameColour) {
  page.set_equipment_word(VideoPage::kMonoEquipment);
  lib.initialise(1);
  front.look([](const VideoPage& p) {
    // The corner of the Datei box has the frame colour, 0x70 here and not the 0x74 of a colour
    // screen; the first item is highlighted as usual.
    EXPECT_EQ(p.at({Row{2}, Col{2}}).attr, 0x70);
    EXPECT_EQ(p.at({Row{3}, Col{3}}).attr, 0x07);
  });
  front.key("\r");
  run(main_bar(), main_items());
}

TEST_F(PulldownTest, OwnColoursAndFrameStyle) {
  MenuColours colours = weza::menus::menu_colours(false);
  colours.set_frame_style(4);
  colours.set_item_highlight(0x4F);
  front.look([](const VideoPage& p) {
    EXPECT_EQ(p.at({Row{2}, Col{2}}).ch, 0xC9);
    EXPECT_EQ(p.at({Row{3}, Col{3}}).attr, 0x4F);
  });
  front.key("\r");
  // Calls the engine directly because the fixture's run takes no colours; the check for leftover
  // keys therefore has to follow by hand.
  weza::menus::run_menu(lib, colours, main_bar(), main_items(), menu, item, "\r");
  EXPECT_TRUE(front.done());
}

}  // namespace
}  // namespace weza::test
