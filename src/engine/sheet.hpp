// The three sheet texts and the settings the engine reads. The editor owns one of each; the
// engine reads the calculation and display texts and writes the result text.
#pragma once

#include <optional>

#include "core/text.hpp"

namespace weza::engine {

struct SheetTexts {
  Text calc = blanks(2000);     // what the engine reads: no commas, % held as 0xAC
  Text display = blanks(2000);  // what the user sees
  Text result = blanks(2000);   // display text with the results written in (printing)
};

struct CalcOptions {
  int rounding = 0;  // RUNDEN an (1) / aus (0)
  int wegdruck = 0;  // print every bracket step
  Text unit;         // appended to every final result (" DM")
  Text unit2;        // second unit, used by printing only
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
  constexpr char kPercent = '%', kCalcPercent = static_cast<char>(0xAC);
  constexpr char kComma = ',', kCommaKey = static_cast<char>(0xD9);
  if (typed == kPercent || typed == kCalcPercent) return {kPercent, kCalcPercent};
  if (typed == kComma) return {kComma, std::nullopt};
  if (typed == kCommaKey) return {kComma, kComma};
  return {typed, typed};
}

}  // namespace weza::engine
