// The library's colour scheme: one value per setting, chosen once for a colour or monochrome
// display; each setter returns the previous value, so a caller can change one colour for one
// dialog and put it back. Also the wrap index of the menu engine.
#pragma once

#include <cstdint>
#include <utility>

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

  // Every setting to its monochrome or colour default, through the setters.
  void choose(bool monochrome);

  std::uint8_t set_message_frame(std::uint8_t v) { return std::exchange(message_frame, v); }
  std::uint8_t set_message_text(std::uint8_t v) { return std::exchange(message_text, v); }
  int set_message_style(int v) { return std::exchange(message_style, v); }
  std::uint8_t set_input_frame(std::uint8_t v) { return std::exchange(input_frame, v); }
  std::uint8_t set_input_text(std::uint8_t v) { return std::exchange(input_text, v); }
  int set_input_style(int v) { return std::exchange(input_style, v); }
  std::uint8_t set_list_frame(std::uint8_t v) { return std::exchange(list_frame, v); }
  std::uint8_t set_list_text(std::uint8_t v) { return std::exchange(list_text, v); }
  std::uint8_t set_list_title(std::uint8_t v) { return std::exchange(list_title, v); }
  std::uint8_t set_list_highlight(std::uint8_t v) { return std::exchange(list_highlight, v); }
  int set_list_style(int v) { return std::exchange(list_style, v); }
};

// highest when value < lowest, lowest when value > highest, value otherwise.
constexpr int wrap_index(int value, int lowest, int highest) {
  return value < lowest ? highest : value > highest ? lowest : value;
}

}  // namespace weza::uilib
