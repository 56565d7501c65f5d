// The defaults of the colour scheme for the two kinds of display.
#include "uilib/colours.hpp"

namespace weza::uilib {

void ColourScheme::choose(bool monochrome) {
  // A monochrome screen shows only black on light grey and its inverse; the colour screen keeps
  // the frame of a message red and the file list on cyan.
  set_message_frame(monochrome ? 0x70 : 0x74);
  set_message_text(0x70);
  set_message_style(4);
  set_input_frame(0x70);
  set_input_text(0x70);
  set_input_style(1);
  set_list_frame(monochrome ? 0x70 : 0x30);
  set_list_text(monochrome ? 0x70 : 0x30);
  set_list_title(monochrome ? 0x70 : 0x30);
  set_list_highlight(monochrome ? 0x07 : 0x40);
  set_list_style(4);
}

}  // namespace weza::uilib
