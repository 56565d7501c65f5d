// The two number types of the engine and the checks every stored value passes through.
//
// The editions differ only in the number type: double with 16 digits and the exponent letter D,
// float with 7 digits and the letter E. Every value the engine keeps goes through checked(), so an
// infinity or a NaN never gets stored: they become the numbered errors 6 and 5.
#pragma once

#include <cmath>
#include <limits>

#include "core/fault.hpp"

namespace weza::engine {

template <class T>
struct NumberTraits;

template <>
struct NumberTraits<double> {
  static constexpr int digits = 16;
  static constexpr char exponent_letter = 'D';
};

template <>
struct NumberTraits<float> {
  static constexpr int digits = 7;
  static constexpr char exponent_letter = 'E';
};

// A value on its way into the engine's storage: NaN is an illegal function call, an infinity an
// overflow of the number type.
template <class T>
T checked(T x) {
  if (std::isnan(x)) throw_fault(err::kIllegalFunctionCall);
  if (std::isinf(x)) throw_fault(err::kOverflow);
  return x;
}

// The functions and special operators compute in double in both editions; the value is rounded
// to the number type when it is stored. A value beyond the number type is an overflow (checked
// before the conversion, which would be undefined).
template <class T>
T store(double x) {
  if (std::isnan(x)) throw_fault(err::kIllegalFunctionCall);
  if (!(std::fabs(x) <= static_cast<double>(std::numeric_limits<T>::max())))
    throw_fault(err::kOverflow);
  return static_cast<T>(x);
}

// A list index from a value: the nearest whole number (halves to even, as the integer conversion
// of the number type does), range-checked before it is converted.
template <class T>
int list_index(T value, int first, int last) {
  const double r = std::nearbyint(static_cast<double>(value));
  if (!(r >= first && r <= last)) throw_fault(err::kIndexOutOfRange);
  return static_cast<int>(r);
}

// The single-precision number nearest to 3.141593, in both editions.
template <class T>
constexpr T kPi = static_cast<T>(3.141593f);

}  // namespace weza::engine
