// The three sheet texts and the settings the engine reads. The editor owns one of each; the
// engine reads the calculation and display texts and writes the result text.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/text.hpp"
#include "engine/symbols.hpp"

namespace weza::engine {

// The sheet's geometry: a sheet line is one screen row wide, and a new sheet (or a padded load)
// holds 25 lines.
inline constexpr int kSheetColumns = 80;
inline constexpr int kNewSheetCells = 25 * kSheetColumns;  // 2000

struct SheetTexts {
  Text calc = blanks(kNewSheetCells);     // what the engine reads: no commas, % held as 0xAC
  Text display = blanks(kNewSheetCells);  // what the user sees
  Text result = blanks(kNewSheetCells);   // display text with the results written in (printing)
};

// The two switches of the header and status bars.
enum class Rounding { Off, On };      // RUNDEN: results and bracket values to two places
enum class StepPrinting { Off, On };  // WEGDRUCK: every task printed with each bracket step

// A switch flipped (by its key).
constexpr Rounding toggled(Rounding r) {
  return r == Rounding::On ? Rounding::Off : Rounding::On;
}
constexpr StepPrinting toggled(StepPrinting p) {
  return p == StepPrinting::On ? StepPrinting::Off : StepPrinting::On;
}

struct CalcOptions {
  Rounding rounding = Rounding::Off;
  StepPrinting wegdruck = StepPrinting::Off;
  Text unit;   // appended to every final result (" DM")
  Text unit2;  // second unit, used by printing only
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

}  // namespace weza::engine
