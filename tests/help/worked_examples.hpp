// The worked examples of the help texts: how a help source marks them and how they are computed.
//
// A help text writes an example as »task= result«, the result exactly as weza shows it behind the
// "=": »5+3= 8«, »1-6= ─5«, »5+3= 8 EUR« with a unit, or the message a failing task shows, »3/0=
// Division durch Null«. Examples on consecutive rows form one small sheet that is computed in one
// pass in reading order, so that @, ε, Æ and ╥ see the results before them, as they would on the
// user's sheet; a row without an example starts a new sheet.
//
// What the user sets before computing is written where the text tells it, so the examples after
// it are computed that way: the keys in plain text with one blank before the reply, F4 200
// (placeholder !), F6 19 (placeholder ?) and ALT+E EUR (unit); the status line's rounding word
// quoted, »RUNDEN IST AN« and »RUNDEN IST AUS«; and a row that begins with an edition's name and a
// blank, wez or weza, for that edition. A marker holds from where it stands to the end of the
// text and starts a new sheet, as the real keys start a new pass. Every other »…« without "=" is
// an ordinary quotation.
//
// A task the pass cannot compute shows no result: its message comes in the FEHLFUNKTION box and
// the pass ends there. The text writes it as the bare task followed on the same row by the box's
// message, »3/0=« … »Division durch Null«; a bare task without a message after it, »1+1=«, is one
// whose result stays empty because an error above it ended the pass. A task with a box message
// starts a sheet of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "engine/calculator.hpp"

namespace weza::test {

struct Settings {
  Text bang = "1";   // reply given to F4
  Text query = "1";  // reply given to F6
  engine::Rounding rounding = engine::Rounding::Off;
  Text unit;  // as the unit prompt stores it: a blank, then the reply
  engine::Precision precision = engine::Precision::Double;
};

struct Example {
  int row = 0;          // 1-based row of the help text
  Text task;            // through its "=", code page 437
  Text expected;        // what follows the "=", trimmed, or the box message of a bare task
  bool in_box = false;  // a bare task with the message of its box after it
};

struct Group {
  Settings settings;
  std::vector<Example> examples;
};

// The examples of one help text (rows in code page 437), in groups. An opening » without its «
// on the same row is a fault of the text and raises std::runtime_error naming the row.
std::vector<Group> find_examples(const std::vector<Text>& rows);

// What weza shows for one example after its group was computed.
struct Outcome {
  std::optional<Text> result;       // the result text behind the "=", trimmed
  std::vector<Text> message_lines;  // the lines of the box shown when this task failed, trimmed
  bool reached = false;             // false when an earlier task of the group stopped the pass
};

// Lays the group's tasks on a fresh sheet, one per sheet line from column 1, and runs one pass
// with the group's settings. Returns one outcome per example.
std::vector<Outcome> compute(const Group& group);

// The calculation text that typing the display text gives: "%" is held as 0xAC and a comma
// never reaches it (its cell stays blank on a fresh sheet).
Text typed_calc_text(const Text& display);

}  // namespace weza::test
