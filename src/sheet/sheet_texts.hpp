// The sheet texts: the calculation text the engine reads, the display text the user sees, and the
// result text (the display text with the results written in), and the rule by which a typed
// character reaches the first two.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/text.hpp"
#include "engine/symbols.hpp"
#include "sheet/geometry.hpp"

namespace weza::sheet {

namespace sym = engine::sym;

struct SheetTexts {
  Text calc = blanks(kNewSheetCells);     // what the engine reads: no commas, % held as 0xAC
  Text display = blanks(kNewSheetCells);  // what the user sees
  Text result = blanks(kNewSheetCells);   // display text with the results written in (printing)
};

// What one character typed on the sheet writes into the two texts: "%" (and ¼ typed as a key)
// shows as "%" and is held as 0xAC for the engine; a comma reaches the display text only (the
// calculation cell keeps what it had); ┘ typed as a key is a comma in both; anything else is
// itself in both. The editor, wezcalc --text and the example-sheet builder all type by this rule.
struct TypedCell {
  char display;
  std::optional<char> calc;
};

constexpr TypedCell typed_cell(char typed) {
  if (typed == '%' || typed == sym::kPercent) return {'%', sym::kPercent};
  if (typed == ',') return {',', std::nullopt};
  if (typed == sym::kCommaMark) return {',', ','};
  return {typed, typed};
}

// Lays a code page 437 text onto the calculation and display texts from position pos (1-based)
// on, each character as if typed there. The two texts grow by whole sheet lines until they hold
// the line of pos and the whole text (the result text is the engine's to write).
inline void type_onto(SheetTexts& sheet, int pos, std::string_view text) {
  const int last = pos + std::max(len(text), 1) - 1;
  if (last > len(sheet.display)) {
    const int cells = (last + kSheetColumns - 1) / kSheetColumns * kSheetColumns;
    sheet.display.resize(static_cast<std::size_t>(cells), ' ');
    sheet.calc.resize(static_cast<std::size_t>(cells), ' ');
  }
  for (int k = 0; k < len(text); ++k) {
    const auto at = static_cast<std::size_t>(pos - 1 + k);
    const TypedCell typed = typed_cell(text[static_cast<std::size_t>(k)]);
    sheet.display[at] = typed.display;
    if (typed.calc) sheet.calc[at] = *typed.calc;
  }
}

}  // namespace weza::sheet
