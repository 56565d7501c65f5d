// The calculation symbols: the code page 437 characters that stand for an operation or a value on
// the sheet. The engine, the typing rule and the sheet file name them here and nowhere else.
#pragma once

namespace weza::engine::sym {

inline constexpr char kMark = static_cast<char>(0xC4);  // negative-number mark
inline constexpr char kSumOfResults = static_cast<char>(0x92);
inline constexpr char kPercent = static_cast<char>(0xAC);  // "%" as the calculation text holds it
inline constexpr char kStore = static_cast<char>(0xD0);
inline constexpr char kRecall = static_cast<char>(0xD2);
inline constexpr char kSine = static_cast<char>(0xE0);
inline constexpr char kCosine = static_cast<char>(0xE1);
inline constexpr char kTangent = static_cast<char>(0xE2);
inline constexpr char kPi = static_cast<char>(0xE3);
inline constexpr char kNthResult = static_cast<char>(0xEE);
inline constexpr char kNthRoot = static_cast<char>(0xEF);
inline constexpr char kRoot = static_cast<char>(0xFB);
inline constexpr char kSquare = static_cast<char>(0xFD);
// ┘: a comma of the display text as a sheet file holds it, and typed as a key, a comma that
// reaches the calculation text too.
inline constexpr char kCommaMark = static_cast<char>(0xD9);

}  // namespace weza::engine::sym
