// OSC 52: the clipboard sequence and its base64 text.
#include "terminal/clipboard.hpp"

#include <cstdint>

namespace weza::terminal {

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Bytes pass through unsigned char, since one from 0x80 up would sign-extend where char is
    // signed and spoil its neighbours' bits.
    const std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]))
                                << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    // v holds 24 bits, so its top six need no mask.
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left; absent ones count as zero bits: "A" (0x41) gives digits 16 and
    // 16, hence "QQ==".
    std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string clipboard_sequence(std::string_view utf8_text) {
  // 75000 bytes make exactly 100000 digits and still pass; 75001 round up to 100004. The eight
  // framing bytes are not counted.
  if ((utf8_text.size() + 2) / 3 * 4 > kMaxClipboardBase64Bytes) return {};
  return "\x1b]52;c;" + base64(utf8_text) + "\x07";
}

}  // namespace weza::terminal
