// The library's colour scheme: one value per setting, chosen once for a colour or monochrome
// display; each setter returns the previous value. Also the wrap index of the menu engine.
#pragma once

#include <cstdint>

namespace weza::uilib {

struct ColourScheme {
  std::uint8_t message_frame = 0x74;
  std::uint8_t message_text = 0x70;
  int message_style = 4;
  std::uint8_t input_frame = 0x70;
  std::uint8_t input_text = 0x70;
  int input_style = 1;
  std::uint8_t list_frame = 0x30;
  std::uint8_t list_text = 0x30;
  std::uint8_t list_title = 0x30;
  std::uint8_t list_highlight = 0x40;
  int list_style = 4;

  void choose(bool monochrome);
  std::uint8_t set_list_highlight(std::uint8_t v) {
    auto old = list_highlight;
    list_highlight = v;
    return old;
  }
  // (further setters follow the same pattern)
};

// highest when value < lowest, lowest when value > highest, value otherwise.
constexpr int wrap_index(int value, int lowest, int highest) {
  return value < lowest ? highest : value > highest ? lowest : value;
}

}  // namespace weza::uilib
