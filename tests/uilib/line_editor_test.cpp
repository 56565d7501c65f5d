// The line editor: first-key rule, typing in both modes, scrolling, editing keys, the cut
// buffer and the cursor it shows.
#include <vector>

#include "fixture.hpp"
#include "input/keytexts.hpp"
#include "platform/scan_codes.hpp"

namespace weza::test {
namespace {

using weza::Text;
using weza::platform::extended_key;
using weza::platform::Machine;
using weza::uilib::LineEdit;

// Feeds scripted keys to line_editor and checks what it leaves in the LineEdit that goes in and
// comes back. The call blocks until an end key, so the whole script must be queued before it. The
// table tests go through edit, which adds the final Enter and compares only the result. The screen
// tests place looks between the keys and then call run once, because the scrolled field and the
// cursor shape exist only while the editor waits.
const weza::input::KeyTexts K;
const std::string F1 = extended_key(weza::scan::kF1);

struct LineEditorTest : weza::test::LibraryTest {
  // Edits value in a field at (10, 5) with the given keys (Enter is added) and returns the
  // result of the call.
  LineEdit edit(std::string value, int max_length, int visible,
                const std::vector<std::string>& keys) {
    for (const auto& k : keys) {
      // An extended key is also longer than one character but starts with a zero byte and must
      // stay one key. "xy" has no such byte and becomes two keys.
      if (k.size() > 1 && k[0] != '\0')
        rig.front.push_text(k);  // a run of typed characters
      else
        rig.front.push_key(k);
    }
    rig.front.push_key(K.enter);
    // Each call starts at position 1 in insert mode with the first key still to come, so a
    // printable first key replaces the value.
    LineEdit e{std::move(value), 1, 0, 0, {}};
    lib.line_editor(e, {Row{5}, Col{10}}, max_length, visible, weza::input::kTextChars, "\r", 0x07);
    // A key left over would mean that the editor ended before the final Enter.
    EXPECT_TRUE(rig.front.script_empty());
    return e;
  }
};

// The keys leave out the Enter that edit adds. The cursor counts from 1 and may stand one past the
// text, but not beyond max_length: "abc" gives 4 after End with room for 6, and 3 with room for 3.
struct EditCase {
  const char* name;
  std::string value;
  int max_length;
  std::vector<std::string> keys;
  std::string expected;
  int cursor;
};

TEST_F(LineEditorTest, KeysTable) {
  // Some cases traced: in "last position replaces", End goes to 3, x makes "abx" and the cursor
  // cannot move on, so y overwrites x. In "F1 is ignored", F1 still uses up the first-key rule, so
  // d is inserted and does not replace "abc". In "Ctrl+T then Ctrl+P", the cut at 2 takes "lpha "
  // and leaves "abeta", and the paste at 1 gives "lpha abeta". Trailing blanks are dropped from
  // the result, which is why "alpha" can come with cursor 7.
  const EditCase cases[] = {
      {"first key replaces", "abcdefghi", 80, {"x"}, "x", 2},
      {"End then x appends", "abcdefghi", 80, {K.end, "x"}, "abcdefghix", 11},
      {"Enter keeps the value", "abc  ", 80, {}, "abc", 1},
      {"editing key first keeps", "abc", 10, {K.right, "x"}, "axbc", 3},
      {"insert full drops", "abcde", 5, {K.home, "x"}, "abcde", 1},
      {"overwrite when full", "abcde", 5, {K.ins, "x"}, "xbcde", 2},
      {"last position replaces", "ab", 3, {K.end, "x", "y"}, "aby", 3},
      {"F1 is ignored", "abc", 10, {F1, F1, "d"}, "dabc", 2},
      {"Right stops at max", "ab", 3, {K.right, K.right, K.right, K.right}, "ab", 3},
      {"Left stops at 1", "ab", 3, {K.left, K.left}, "ab", 1},
      {"End at max length", "abc", 3, {K.end}, "abc", 3},
      {"Del", "abcd", 6, {K.right, K.del}, "acd", 2},
      {"Del at the end", "abc", 3, {K.end, K.del}, "ab", 3},
      {"Backspace", "abcd", 6, {K.end, K.backspace}, "abc", 4},
      {"Backspace at 1", "abcd", 6, {K.backspace}, "abcd", 1},
      {"Ctrl+Right", "alpha beta", 20, {K.right, K.ctrl_right}, "alpha beta", 7},
      {"Ctrl+Right at last word", "alpha beta", 20, {K.ctrl_right, K.ctrl_right}, "alpha beta", 7},
      {"Ctrl+Left word by word",
       "one two three",
       20,
       {K.end, K.ctrl_left, K.ctrl_left},
       "one two three",
       5},
      {"Ctrl+Left from behind the text",
       "one two three",
       20,
       {K.end, K.ctrl_left},
       "one two three",
       9},
      {"Ctrl+Left to 1", "alpha beta", 20, {K.end, K.ctrl_left, K.ctrl_left}, "alpha beta", 1},
      {"Ctrl+T cuts to next word", "alpha beta", 20, {K.right, K.ctrl_t}, "abeta", 2},
      {"Ctrl+T then Ctrl+P",
       "alpha beta",
       20,
       {K.right, K.ctrl_t, K.home, K.ctrl_p},
       "lpha abeta",
       1},
      {"Ctrl+T without next word", "alpha beta", 20, {K.ctrl_right, K.ctrl_t}, "alpha", 7},
      {"Ctrl+Y clears", "alpha beta", 20, {K.end, K.ctrl_y}, "", 1},
      {"Ctrl+Y then Ctrl+P restores", "alpha beta", 20, {K.ctrl_y, K.ctrl_p}, "alpha beta", 1},
      {"Ctrl+P before a cut", "alpha", 20, {K.ctrl_p}, "alpha", 1},
      {"Ctrl+P without room", "abc", 5, {K.ctrl_t, "xy", K.home, K.ctrl_p}, "xy", 1},
      {"insert moves the rest", "abc", 5, {K.right, "x", "y"}, "axybc", 4},
      {"insert then replace on the last position", "ab", 4, {K.right, "xy", "z"}, "axyz", 4},
  };
  for (const auto& c : cases) {
    const LineEdit e = edit(c.value, c.max_length, 20, c.keys);
    EXPECT_EQ(e.text, c.expected) << c.name;
    EXPECT_EQ(e.cursor, c.cursor) << c.name;
    EXPECT_EQ(e.key, "\r") << c.name;
    // The flag is set after any first key, even when Enter is the only one.
    EXPECT_EQ(e.first_key, 1) << c.name;
  }
}

// Both calls use the same library, yet "alpha", cut in the first, must not appear when Ctrl+P is
// pressed in the second.
TEST_F(LineEditorTest, CutBufferIsEmptyAtEveryCall) {
  EXPECT_EQ(edit("alpha", 10, 10, {K.ctrl_y, "q"}).text, "q");
  EXPECT_EQ(edit("beta", 10, 10, {K.home, K.ctrl_p}).text, "beta");
}

TEST_F(LineEditorTest, EscEndsWhenItIsAnEndKey) {
  rig.front.push_key(K.escape);
  LineEdit e{"abc", 1, 0, 0, {}};
  lib.line_editor(e, {Row{5}, Col{10}}, 10, 10, weza::input::kTextChars, "\x1B\r", 0x07);
  EXPECT_EQ(e.key, "\x1B");
  EXPECT_EQ(e.text, "abc");
  // Without it in the end keys Esc is just ignored (and, as the first key, keeps the value).
  EXPECT_EQ(edit("abc", 10, 10, {K.escape, "x"}).text, "xabc");
}

// Overwriting at position 2 turns "abc" into "axc" and moves the cursor to 3. With the flag still
// 0, x would have replaced the whole value. Ins then switches the mode back to insert, and the
// caller gets that mode back.
TEST_F(LineEditorTest, ModeAndFirstKeyFlagCarryInAndOut) {
  rig.front.push_text("x");
  rig.front.push_key(K.ins);
  rig.front.push_key(K.enter);
  LineEdit e{"abc", 2, 1, 1, {}};  // overwrite mode, first key already handled
  lib.line_editor(e, {Row{5}, Col{10}}, 10, 10, weza::input::kTextChars, "\r", 0x07);
  EXPECT_EQ(e.text, "axc");
  EXPECT_EQ(e.mode, 0);
  EXPECT_EQ(e.cursor, 3);
}

struct LineEditorScreen : weza::test::HookTest {
  LineEdit e{"", 1, 0, 0, {}};
  void run(int max_length, int visible) {
    // The colour 0x1F differs from the 0x07 of the empty page, so a look can tell where the field
    // ends.
    lib.line_editor(e, {Row{5}, Col{10}}, max_length, visible, weza::input::kTextChars, "\r", 0x1F);
  }
  // Looks and keys share one queue and run in the order they were added, so a look sees the effect
  // of the keys queued before it.
  void look(std::function<void(weza::platform::VideoPage&)> f) {
    front.then([f](Machine& mm) { f(mm.video); });
  }
};

// Twenty characters put the cursor on position 21, one more than the field can show. The view
// moves on by one, so position 2 is at column 10 and position 21 at 10 + 19 = 29, on a blank cell.
TEST_F(LineEditorScreen, TwentyOfEightyScrollsAndHomeScrollsBack) {
  const std::string typed = "abcdefghijklmnopqrst";
  for (char c : typed) front.key(std::string(1, c));
  look([](weza::platform::VideoPage& p) {
    // The cursor stands on position 21; the field shows characters 2 to 21.
    EXPECT_EQ(weza::test::cols_text(p, 5, 10, 29), "bcdefghijklmnopqrst ");
    EXPECT_EQ(p.at({Row{5}, Col{30}}).ch, ' ');
    EXPECT_EQ(p.at({Row{5}, Col{30}}).attr, 0x07);  // the field is 20 cells wide
    EXPECT_EQ(p.at({Row{5}, Col{10}}).attr, 0x1F);
    EXPECT_EQ(p.cursor_col(), 29);
    EXPECT_EQ(p.cursor_row(), 5);
  });
  front.key(K.home);
  look([](weza::platform::VideoPage& p) {
    EXPECT_EQ(weza::test::cols_text(p, 5, 10, 29), "abcdefghijklmnopqrst");
    EXPECT_EQ(p.cursor_col(), 10);
  });
  front.key(K.enter);
  run(80, 20);
  EXPECT_TRUE(front.done());
  EXPECT_EQ(e.text, typed);
}

TEST_F(LineEditorScreen, CursorShapeFollowsTheModeAndIsHiddenAfterwards) {
  look([](weza::platform::VideoPage& p) {
    EXPECT_TRUE(p.cursor_visible());
    EXPECT_EQ(p.cursor_start(), 7);
    EXPECT_EQ(p.cursor_end(), 7);
    EXPECT_EQ(p.cursor_col(), 10);
  });
  front.key(K.ins);
  look([](weza::platform::VideoPage& p) {
    EXPECT_TRUE(p.cursor_visible());
    EXPECT_EQ(p.cursor_start(), 4);
    EXPECT_EQ(p.cursor_end(), 7);
  });
  front.key(K.enter);
  run(10, 10);
  EXPECT_TRUE(front.done());
  // The shape goes back to the insert cursor although the mode handed back is still overwrite.
  EXPECT_FALSE(page.cursor_visible());
  EXPECT_EQ(page.cursor_start(), 7);
  EXPECT_EQ(page.cursor_end(), 7);
  EXPECT_EQ(e.mode, 1);
}

TEST_F(LineEditorScreen, MonochromeCursorShapes) {
  // The adapter type is changed before initialise runs again, so that the library is set up for
  // monochrome with its taller character cell.
  page.set_equipment_word(weza::platform::VideoPage::kMonoEquipment);
  lib.initialise(1);
  look([](weza::platform::VideoPage& p) {
    EXPECT_EQ(p.cursor_start(), 11);
    EXPECT_EQ(p.cursor_end(), 12);
  });
  front.key(K.ins);
  look([](weza::platform::VideoPage& p) {
    EXPECT_EQ(p.cursor_start(), 7);
    EXPECT_EQ(p.cursor_end(), 12);
  });
  front.key(K.enter);
  run(10, 10);
  EXPECT_TRUE(front.done());
  EXPECT_EQ(page.cursor_start(), 11);
  EXPECT_EQ(page.cursor_end(), 12);
}

}  // namespace
}  // namespace weza::test
