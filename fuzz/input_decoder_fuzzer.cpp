// Fuzzes the terminal input decoder. Two properties:
//  - the same bytes decode to the same events however they are split, when the pieces arrive
//    within the escape wait of each other: fed whole, byte by byte, and in pieces cut at points
//    the input picks;
//  - a control sequence between typed text is swallowed whole or read as one event: the text
//    before it and after it comes through unchanged, with no stray characters in between.
// The first byte picks the property and how many cursor reports are awaited.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/input_decoder.hpp"

namespace {

using weza::terminal::InputDecoder;
using weza::terminal::InputEvent;
using weza::terminal::KeyEvent;

[[noreturn]] void fail(const char* what, const std::string& bytes) {
  std::fprintf(stderr, "decoder finding: %s; input:", what);
  for (unsigned char c : bytes) std::fprintf(stderr, " %02X", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

// Feeds the pieces at one moment, then lets the escape wait and a paste's pause run out.
std::vector<InputEvent> decode(const std::vector<std::string_view>& pieces, int reports) {
  InputDecoder d;
  for (int i = 0; i < reports; ++i) d.expect_cursor_report();
  for (auto piece : pieces) d.feed(piece, 0);
  d.tick(std::max(InputDecoder::kEscTimeoutMs, InputDecoder::kPasteIdleMs) + 1);
  if (d.pending()) fail("input still pending after the waits", std::string());
  std::vector<InputEvent> out;
  while (d.has_event()) out.push_back(d.next_event());
  return out;
}

void splitting(const std::string& bytes, const std::uint8_t* cuts, std::size_t ncuts, int reports) {
  const auto whole = decode({bytes}, reports);
  std::vector<std::string_view> singles;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    singles.push_back(std::string_view(bytes).substr(i, 1));
  if (decode(singles, reports) != whole) fail("byte by byte differs from whole", bytes);
  std::vector<std::string_view> pieces;
  std::size_t at = 0;
  for (std::size_t i = 0; at < bytes.size(); ++i) {
    const std::size_t n = ncuts == 0 ? bytes.size() : 1 + cuts[i % ncuts] % 97;
    pieces.push_back(std::string_view(bytes).substr(at, n));
    at += std::min(n, bytes.size() - at);
  }
  if (decode(pieces, reports) != whole) fail("pieces differ from whole", bytes);
}

// CSI, a body built from the input (parameter bytes, intermediate bytes, a final byte), between
// two typed words.
void swallowing(const std::uint8_t* data, std::size_t size, int reports) {
  std::string seq = "\x1b[";
  std::size_t i = 0;
  std::string params, inter;
  for (; i < size && (data[i] & 0x80) == 0; ++i)
    params.push_back(static_cast<char>(0x30 + (data[i] & 0x0F)));
  for (; i < size && (data[i] & 0xC0) == 0x80; ++i)
    inter.push_back(static_cast<char>(0x20 + (data[i] & 0x0F)));
  // rxvt's Shift forms end with '$': after plain parameters a '$' is a final byte, not an
  // intermediate one, so the bytes behind it are typing.
  const bool private_prefix = !params.empty() && params[0] >= '<';
  if (!private_prefix && !inter.empty() && inter[0] == '$') inter[0] = '!';
  char fin = static_cast<char>(0x40 + (i < size ? data[i] % 0x3F : 1));
  // "ESC [ [" starts the Linux console's F1..F5, one byte longer.
  if (params.empty() && inter.empty() && fin == '[') fin = 'A';
  seq += params + inter + fin;
  const std::string bytes = "ab" + seq + "yz";
  auto events = decode({bytes}, reports);
  // A paste's start makes the text behind it a paste, whose end comes after that text.
  std::erase_if(events, [](const InputEvent& e) {
    return std::holds_alternative<weza::terminal::PasteEnded>(e);
  });
  const auto is_key = [](const InputEvent& e, const char* k) {
    const auto* key = std::get_if<KeyEvent>(&e);
    return key != nullptr && key->key == k;
  };
  if (events.size() < 4 || events.size() > 5) fail("stray or lost events around a sequence", bytes);
  if (!is_key(events[0], "a") || !is_key(events[1], "b"))
    fail("text before a sequence changed", bytes);
  if (!is_key(events[events.size() - 2], "y") || !is_key(events.back(), "z"))
    fail("text after a sequence changed", bytes);
  splitting(bytes, data, size, reports);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return -1;
  const int reports = data[0] & 3;
  if (data[0] & 0x80) {
    swallowing(data + 1, size - 1, reports);
    return 0;
  }
  // The cut lengths come from the input's last bytes, so mutations move the cuts too.
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t ncuts = std::min<std::size_t>(8, bytes.size());
  splitting(bytes, data + size - ncuts, ncuts, reports);
  return 0;
}
