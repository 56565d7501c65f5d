// The colour scheme's defaults per display, its setters and wrap index.
#include "fixture.hpp"

namespace weza::test {
namespace {

using weza::uilib::ColourScheme;
using weza::uilib::wrap_index;

// Plain aggregate that is filled by position, so the tests' brace lists depend on this field
// order: three message values, three input values, then five list values with the style last.
struct Defaults {
  int message_frame, message_text, message_style, input_frame, input_text, input_style, list_frame,
      list_text, list_title, list_highlight, list_style;
};

// Has to name the scheme's fields in the order Defaults declares them; two ints swapped here would
// still compile.
Defaults of(const ColourScheme& s) {
  return {s.message_frame, s.message_text,   s.message_style, s.input_frame,
          s.input_text,    s.input_style,    s.list_frame,    s.list_text,
          s.list_title,    s.list_highlight, s.list_style};
}

// Compares with EXPECT, not ASSERT, so one run reports each field that differs.
void expect_defaults(const ColourScheme& s, const Defaults& d) {
  const Defaults got = of(s);
  EXPECT_EQ(got.message_frame, d.message_frame);
  EXPECT_EQ(got.message_text, d.message_text);
  EXPECT_EQ(got.message_style, d.message_style);
  EXPECT_EQ(got.input_frame, d.input_frame);
  EXPECT_EQ(got.input_text, d.input_text);
  EXPECT_EQ(got.input_style, d.input_style);
  EXPECT_EQ(got.list_frame, d.list_frame);
  EXPECT_EQ(got.list_text, d.list_text);
  EXPECT_EQ(got.list_title, d.list_title);
  EXPECT_EQ(got.list_highlight, d.list_highlight);
  EXPECT_EQ(got.list_style, d.list_style);
}

TEST(ColourScheme, ColourAndMonochromeDefaults) {
  ColourScheme s;
  s.choose(true);
  // True picks the monochrome set: the highlight 0x07 is the 0x70 of the other list colours with
  // foreground and background swapped.
  expect_defaults(s, {0x70, 0x70, 4, 0x70, 0x70, 1, 0x70, 0x70, 0x70, 0x07, 4});
  s.choose(false);
  expect_defaults(s, {0x74, 0x70, 4, 0x70, 0x70, 1, 0x30, 0x30, 0x30, 0x40, 4});
}

TEST(ColourScheme, EverySetterReturnsThePreviousValue) {
  ColourScheme s;
  s.choose(false);
  EXPECT_EQ(s.set_list_highlight(0x6F), 0x40);
  EXPECT_EQ(s.list_highlight, 0x6F);
  // Returns the 0x6F set above and puts 0x40 back, which the closing comparison expects.
  EXPECT_EQ(s.set_list_highlight(0x40), 0x6F);
  EXPECT_EQ(s.set_message_frame(0x11), 0x74);
  EXPECT_EQ(s.set_message_text(0x12), 0x70);
  EXPECT_EQ(s.set_message_style(2), 4);
  EXPECT_EQ(s.set_input_frame(0x13), 0x70);
  EXPECT_EQ(s.set_input_text(0x14), 0x70);
  EXPECT_EQ(s.set_input_style(3), 1);
  EXPECT_EQ(s.set_list_frame(0x15), 0x30);
  EXPECT_EQ(s.set_list_text(0x16), 0x30);
  EXPECT_EQ(s.set_list_title(0x17), 0x30);
  EXPECT_EQ(s.set_list_style(1), 4);
  // The seven colours set are all different, so a setter that wrote to its neighbour's field would
  // show here.
  expect_defaults(s, {0x11, 0x12, 2, 0x13, 0x14, 3, 0x15, 0x16, 0x17, 0x40, 1});
}

TEST(ColourScheme, LibraryChoosesByTheEquipmentWord) {
  weza::headless::Rig rig;
  rig.machine.video.set_equipment_word(weza::platform::VideoPage::kMonoEquipment);
  weza::uilib::Library lib(rig.machine);
  // A value set before initialise does not survive it: 0x11 becomes the monochrome default 0x70.
  lib.colours.set_message_frame(0x11);
  lib.initialise(0);
  EXPECT_TRUE(lib.monochrome());
  EXPECT_EQ(lib.colours.message_frame, 0x70);
  EXPECT_EQ(lib.colours.list_highlight, 0x07);
  EXPECT_EQ(lib.drive_letters, 0);

  // The equipment word stays as the rig sets it up, and the colour defaults are expected.
  weza::headless::Rig colour_rig;
  weza::uilib::Library colour_lib(colour_rig.machine);
  colour_lib.initialise(1);
  EXPECT_FALSE(colour_lib.monochrome());
  EXPECT_EQ(colour_lib.colours.message_frame, 0x74);
  EXPECT_EQ(colour_lib.colours.set_list_highlight(0x6F), 0x40);
  EXPECT_EQ(colour_lib.drive_letters, 1);
}

TEST(WrapIndex, BelowAboveInside) {
  EXPECT_EQ(wrap_index(0, 1, 5), 5);
  EXPECT_EQ(wrap_index(6, 1, 5), 1);
  EXPECT_EQ(wrap_index(3, 1, 5), 3);
  EXPECT_EQ(wrap_index(1, 1, 5), 1);
  EXPECT_EQ(wrap_index(5, 1, 5), 5);
  // Far below the range still gives the upper end; counting round modulo 5 would give 3.
  EXPECT_EQ(wrap_index(-7, 1, 5), 5);
}

}  // namespace
}  // namespace weza::test
