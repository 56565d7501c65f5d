// wezcalc: computes a sheet from the shell. Reads a sheet file (as a plain load reads it) or a
// plain UTF-8 text typed onto a fresh sheet, runs the calculation pass that loading starts, and
// prints the result sheet (or one record per task); every message box the pass shows goes to
// standard error as one line.
//
// A text from a file is computed row by row in little memory. Its output is held until the pass
// is over, since the first error starts the pass again from the top: in memory up to a megabyte,
// in a temporary file past it. After that error the rows are read again from the top once, and
// what the first pass left on the sheet is read back from its held output.
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/engine.hpp"
#include "engine/read_number.hpp"
#include "tools/wezcalc_input.hpp"
#include "tools/wezcalc_options.hpp"
#include "tools/wezcalc_output.hpp"
#include "tools/wezcalc_walk.hpp"

namespace {

using namespace weza::wezcalc;
namespace cp437 = weza::cp437;
namespace engine = weza::engine;

constexpr std::size_t kHeldOutput = 1 << 20;

// The unit as the ALT+E reply gives it: blanks around it dropped, a quoted reply unquoted.
weza::Text unit_text(const std::string& reply_utf8) {
  bool lossy = false;
  weza::Text reply = weza::trim(cp437::from_utf8(reply_utf8, &lossy));
  if (lossy) usage_error("--unit: Zeichen ohne Entsprechung in Codepage 437");
  if (reply.size() >= 2 && reply.front() == '"') {
    const auto close = reply.find('"', 1);
    reply = reply.substr(1, close == weza::Text::npos ? weza::Text::npos : close - 1);
  }
  return " " + reply;
}

// A value of the command line in quotes, a control character shown as its escape (a line feed
// as \n), so that the message stays one line and shows what was given.
std::string quoted(const std::string& value) {
  std::string shown = "„";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Written out here: a call of snprintf would be one more symbol bound at every start.
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown + "“";
}

template <class T>
class Computation {
 public:
  explicit Computation(const Options& o) : o_(o) {
    if (o.unit) calc_options_.unit = unit_text(*o.unit);
    calc_options_.rounding = o.round ? engine::Rounding::On : engine::Rounding::Off;
    fresh_engine();  // checks the placeholder values before anything is read
  }

  int run(InputFile& in) {
    OutputSink streamed(Holding::Streaming, 0);
    Writer streamed_writer(o_.format, streamed);
    if (o_.input == Input::SheetFile) {
      LoadedRows rows(in);
      return finish(walk(rows, streamed_writer, Keeping::Whole), streamed_writer, streamed);
    }
    if (!in.can_rewind()) {
      TypedRows rows(in);
      return finish(walk(rows, streamed_writer, Keeping::Whole), streamed_writer, streamed);
    }
    // The output of the pass is held until it is over; after a first error, the pass that starts
    // again from the top holds its own (the first one's is read back by it), made only then.
    OutputSink held(Holding::Held, kHeldOutput);
    Writer held_writer(o_.format, held);
    std::optional<OutputSink> held_again;
    std::optional<Writer> again_writer;
    const StartAgainWriter start_again = [&]() -> Writer& {
      held_again.emplace(Holding::Held, kHeldOutput);
      return again_writer.emplace(o_.format, *held_again);
    };
    TypedRows rows(in);
    const WalkOutcome outcome = walk_sheet(*engine_, calc_options_, rows, held_writer,
                                           Keeping::Streaming, o_.strictness, start_again);
    if (outcome.started_again) return finish(outcome, *again_writer, *held_again);
    return finish(outcome, held_writer, held);
  }

 private:
  void fresh_engine() {
    engine_ = std::make_unique<engine::Engine<T>>();
    engine_->reset_for_new_sheet();
    // Exactly what the placeholder question takes, through the same check.
    for (const auto& [which, number] : o_.placeholders) {
      if (!engine_->accepts_number(number))
        usage_error("--set: " + quoted(number) + " ist keine Zahl");
      try {
        engine_->set_placeholder(which, number);
      } catch (const weza::Fault&) {
        usage_error("--set: " + quoted(number) + " ist zu groß für den Zahlentyp");
      }
      if (engine::underflows<T>(number))
        usage_error("--set: " + quoted(number) + " ist zu klein für den Zahlentyp (es wäre 0)");
    }
  }

  WalkOutcome walk(RowSource& rows, Writer& writer, Keeping keeping) {
    return walk_sheet(*engine_, calc_options_, rows, writer, keeping, o_.strictness);
  }

  int finish(const WalkOutcome& outcome, Writer& writer, OutputSink& sink) {
    std::vector<Message> messages;
    // The comma notice comes first: it is found while the rows are read.
    if (outcome.comma_row != 0) messages.push_back({outcome.comma_row, {}, {}, kCommaNotice});
    messages.insert(messages.end(), outcome.messages.begin(), outcome.messages.end());
    for (const Message& m : messages) std::fprintf(stderr, "%s\n", message_line(m).c_str());
    writer.finish(messages);
    sink.finish();
    return outcome.failed ? kExitMessage : kExitComputed;
  }

  const Options& o_;
  engine::CalcOptions calc_options_;
  std::unique_ptr<engine::Engine<T>> engine_;
};

// The tasks of -e as the rows of a typed text, each with an "=" at its end unless it ends in one.
std::string tasks_text(const std::vector<std::string>& tasks) {
  std::string text;
  for (const std::string& task : tasks) {
    const auto last = task.find_last_not_of(" \t");
    text += task;
    text += task[last] == '=' ? "\n" : " =\n";
  }
  return text;
}

template <class T>
int compute(const Options& o) {
  Computation<T> computation(o);
  try {
    if (!o.tasks.empty()) {
      const std::string text = tasks_text(o.tasks);
      InputFile in(InputFile::Holding{text});
      return computation.run(in);
    }
    InputFile in(o.file);
    return computation.run(in);
  } catch (const InputError& e) {
    const std::string what = o.tasks.empty() ? o.file : "-e";
    throw EarlyExit{"wezcalc: " + what + ": " + e.what() + "\n", kExitUsage};
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse_arguments(argc, argv);
    if (o.printout) return print_printout(*o.printout);
    return o.single ? compute<float>(o) : compute<double>(o);
  } catch (const EarlyExit& e) {
    std::fputs(e.message.c_str(), stderr);
    return e.status;
  } catch (const OutputFailed& e) {
    std::fprintf(stderr, "wezcalc: Ausgabe nicht möglich (%s)\n", e.what());
  } catch (const SpillFailed& e) {
    // Nothing of the output was written.
    std::fprintf(stderr, "wezcalc: Zwischenspeicher für die Ausgabe nicht möglich (%s)\n",
                 e.what());
  } catch (const std::bad_alloc&) {
    // Never a result of part of the input: the pass is not computed.
    std::fprintf(stderr, "FEHLFUNKTION: %s\n",
                 cp437::to_utf8(engine::error_message(weza::err::kOutOfMemory)).c_str());
  }
  return kExitUsage;
}
