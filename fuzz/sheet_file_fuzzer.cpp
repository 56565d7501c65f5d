// Fuzzes the sheet file reader on arbitrary bytes: decoding ends in three items or in error 62
// (too few items) or 6 (a counter beyond 16 bits); the plain load always yields two texts of one
// length, whole rows of at least 25; and a loaded sheet that the writer can hold is written and
// read back to the same texts and counter.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/fault.hpp"
#include "sheet/sheet_format.hpp"

namespace {

using namespace weza;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "sheet file finding: %s\n", what);
  std::abort();
}

// Characters that end an item or a line, and the NUL of a damaged file (the writer writes each
// as a blank): a text holding them cannot come back unchanged.
bool writable(const Text& t, bool comma_allowed) {
  for (char c : t)
    if (c == '\r' || c == '\n' || c == '\x1a' || c == '\0' || (!comma_allowed && c == ','))
      return false;
  return true;
}

void check(std::string_view bytes) {
  sheet::SheetItems items;
  try {
    items = sheet::decode_sheet_items(bytes);
  } catch (const Fault& fault) {
    if (fault.number != err::kInputPastEnd && fault.number != err::kOverflow) fail("error number");
    return;
  }
  if (items.scroll_counter < -32768 || items.scroll_counter > 32767) fail("counter beyond 16 bits");
  const sheet::SheetPair pair = sheet::plain_load_texts(items);
  if (pair.calc.size() != pair.display.size()) fail("texts of different lengths");
  if (pair.calc.size() % 80 != 0 || pair.calc.size() < 2000) fail("not whole rows of a sheet");
  if (pair.display.find('\xD9') != std::string::npos) fail("comma mark left in the display text");
  if (!writable(pair.calc, false) || !writable(pair.display, true)) return;

  const std::string again = sheet::encode_sheet(pair.calc, pair.display, items.scroll_counter);
  sheet::SheetItems back;
  try {
    back = sheet::decode_sheet_items(again);
  } catch (const Fault&) {
    fail("a written sheet does not read back");
  }
  const sheet::SheetPair pair2 = sheet::plain_load_texts(back);
  if (pair2.calc != pair.calc || pair2.display != pair.display)
    fail("texts change on the way back");
  if (back.scroll_counter != items.scroll_counter) fail("counter changes on the way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
