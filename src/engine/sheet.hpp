// The three sheet texts and the settings the engine reads. The editor owns one of each; the
// engine reads the calculation and display texts and writes the result text.
#pragma once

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

}  // namespace weza::engine
