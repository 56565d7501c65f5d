// The settings a calculation pass reads: the two switches of the header and status bars and the
// unit texts.
#pragma once

#include "core/text.hpp"

namespace weza::engine {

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

}  // namespace weza::engine
