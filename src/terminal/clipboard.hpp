// The terminal's clipboard: text put there with OSC 52 (ESC ] 52 ; c ; base64 BEL). Terminals
// that do not take it ignore the sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace weza::terminal {

// Terminals and multiplexers refuse, or cut off, longer clipboard sequences; a text whose base64
// form is longer is not sent at all rather than sent in part.
inline constexpr std::size_t kMaxClipboardBase64Bytes = 100000;

std::string base64(std::string_view bytes);
// The whole sequence for utf8_text, or an empty string when it is too long to send.
std::string clipboard_sequence(std::string_view utf8_text);

}  // namespace weza::terminal
