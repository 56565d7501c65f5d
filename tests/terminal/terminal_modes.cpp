// The modes a front's bytes change (see terminal_modes.hpp).
#include "terminal/terminal_modes.hpp"

#include <algorithm>
#include <set>

namespace weza::test {

namespace {

constexpr char kEsc = '\x1b';

// A readable form: a fixed start, then any number of the characters of middle ("*": any at all),
// then a fixed end. Plain string work, as a frame's thousands of sequences are read each time.
struct Form {
  std::string start;
  std::string middle = "";
  std::string end = "";

  bool matches(const std::string& text) const {
    if (text.size() < start.size() + end.size() || !text.starts_with(start) || !text.ends_with(end))
      return false;
    const std::string_view between =
        std::string_view(text).substr(start.size(), text.size() - start.size() - end.size());
    return middle == "*" || between.find_first_not_of(middle) == std::string_view::npos;
  }
};

constexpr const char* kDigits = "0123456789";
constexpr const char* kParams = "0123456789;";

// A mode, the forms that set it, the sequences that undo it, and the save that must come before
// the set where the reset puts a saved value back.
struct ModePair {
  const char* mode;
  Form set;
  std::vector<std::string> resets;
  std::string save;
};

const std::vector<ModePair>& mode_pairs() {
  static const std::vector<ModePair> pairs = {
      {"the alternate screen", {"CSI ?1049h"}, {"CSI ?1049l"}, ""},
      {"autowrap off", {"CSI ?7l"}, {"CSI ?7h"}, ""},
      {"bracketed paste", {"CSI ?2004h"}, {"CSI ?2004l"}, ""},
      {"meta sends escape", {"CSI ?1036h"}, {"CSI ?1036r"}, "CSI ?1036s"},
      {"mouse clicks", {"CSI ?1000h"}, {"CSI ?1000l"}, ""},
      {"mouse drags", {"CSI ?1002h"}, {"CSI ?1002l"}, ""},
      {"mouse motion", {"CSI ?1003h"}, {"CSI ?1003l"}, ""},
      {"mouse reports in SGR form", {"CSI ?1006h"}, {"CSI ?1006l"}, ""},
      {"synchronized output", {"CSI ?2026h"}, {"CSI ?2026l"}, ""},
      {"the hidden cursor", {"CSI ?25l"}, {"CSI ?25h"}, ""},
      {"the cursor shape", {"CSI ", kDigits, " SP q"}, {"CSI 0 SP q", "CSI  SP q"}, ""},
      {"the cursor colour", {"OSC 12;", "*", ""}, {"OSC 112"}, ""},
      {"a scroll region", {"CSI ", kParams, "r"}, {"CSI r"}, ""},
      {"the pen's colours and attributes", {"CSI ", "0123456789;:", "m"}, {"CSI 0m", "CSI m"}, ""},
      {"the G1 character set", {"SO"}, {"SI"}, ""},
      {"another G0 character set", {"ESC (", "*", ""}, {"ESC (B"}, ""},
  };
  return pairs;
}

// Sequences that leave no mode behind: cursor moves, erasing and inserting, saving and
// restoring the cursor, scrolling by index, the front's queries and the clipboard.
const std::vector<Form>& no_mode() {
  static const std::vector<Form> forms = [] {
    std::vector<Form> f;
    for (const char final : std::string_view("HfABCDEFGdJKX@PLMSTb`"))
      f.push_back({"CSI ", kParams, std::string(1, final)});
    for (const char* esc : {"ESC 7", "ESC 8", "ESC M", "ESC D", "ESC E"}) f.push_back({esc});
    for (const char* query : {"CSI c", "CSI 0c", "CSI 6n", "CSI ?6n"}) f.push_back({query});
    f.push_back({"CSI ?", kDigits, "$p"});
    f.push_back({"OSC 52;", "*", ""});
    return f;
  }();
  return forms;
}

bool in_range(char c, int lo, int hi) {
  const auto b = static_cast<unsigned char>(c);
  return b >= lo && b <= hi;
}

// The sequence that starts with the Esc at bytes[at]; at moves past it.
ControlSequence read_escape(std::string_view bytes, std::size_t& at) {
  const std::size_t start = at;
  ControlSequence s;
  ++at;
  const auto finish = [&](bool finished) {
    s.bytes = std::string(bytes.substr(start, at - start));
    if (!finished) s.text += " (unfinished)";
    return s;
  };
  if (at >= bytes.size()) {
    s.text = "ESC";
    return finish(false);
  }
  const char kind = bytes[at++];
  if (kind == '[') {
    s.text = "CSI ";
    while (at < bytes.size() && in_range(bytes[at], 0x30, 0x3F)) s.text += bytes[at++];
    while (at < bytes.size() && in_range(bytes[at], 0x20, 0x2F))
      s.text += bytes[at] == ' ' ? std::string(" SP ") : std::string(1, bytes[at]), ++at;
    if (at >= bytes.size() || !in_range(bytes[at], 0x40, 0x7E)) return finish(false);
    s.text += bytes[at++];
    return finish(true);
  }
  if (kind == ']' || kind == 'P' || kind == '_' || kind == '^' || kind == 'X') {
    // A string up to BEL (OSC only) or ST.
    s.text = kind == ']' ? "OSC " : kind == 'P' ? "DCS " : "string ";
    while (at < bytes.size()) {
      if (kind == ']' && bytes[at] == '\a') {
        ++at;
        return finish(true);
      }
      if (bytes[at] == kEsc && at + 1 < bytes.size() && bytes[at + 1] == '\\') {
        at += 2;
        return finish(true);
      }
      s.text += bytes[at++];
    }
    return finish(false);
  }
  s.text = "ESC ";
  s.text += kind;
  if (in_range(kind, 0x20, 0x2F)) {
    while (at < bytes.size() && in_range(bytes[at], 0x20, 0x2F)) s.text += bytes[at++];
    if (at >= bytes.size() || !in_range(bytes[at], 0x30, 0x7E)) return finish(false);
    s.text += bytes[at++];
  }
  return finish(true);
}

const ModePair* pair_setting(const std::string& text) {
  for (const ModePair& p : mode_pairs())
    if (p.set.matches(text)) return &p;
  return nullptr;
}

}  // namespace

std::vector<ControlSequence> control_sequences(std::string_view bytes) {
  std::vector<ControlSequence> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const char b = bytes[at];
    if (b == kEsc) {
      out.push_back(read_escape(bytes, at));
    } else if (b == '\x0e' || b == '\x0f') {
      out.push_back({std::string(1, b), b == '\x0e' ? "SO" : "SI"});
      ++at;
    } else {
      ++at;  // text, and the controls that only move (CR, LF, BS) or ring (BEL)
    }
  }
  return out;
}

ModeReading read_mode(const ControlSequence& s) {
  for (const ModePair& p : mode_pairs()) {
    if (s.text == p.save) return {ModeEffect::Saves, p.mode};
    if (std::find(p.resets.begin(), p.resets.end(), s.text) != p.resets.end())
      return {ModeEffect::Resets, p.mode};
  }
  if (const ModePair* p = pair_setting(s.text)) return {ModeEffect::Sets, p->mode};
  for (const Form& f : no_mode())
    if (f.matches(s.text)) return {ModeEffect::None, ""};
  return {ModeEffect::Unknown, ""};
}

std::vector<std::string> modes_left_set(std::string_view set_up, std::string_view restore) {
  std::vector<std::string> faults;
  const auto add = [&faults](const std::string& fault) {
    if (std::find(faults.begin(), faults.end(), fault) == faults.end()) faults.push_back(fault);
  };
  std::set<std::string> restored;
  for (const ControlSequence& s : control_sequences(restore)) {
    const ModeReading r = read_mode(s);
    if (r.effect == ModeEffect::Sets) add("the restore sets " + r.mode + ": " + s.text);
    if (r.effect == ModeEffect::Unknown) add("the restore sends " + s.text + ", no known reset");
    restored.insert(s.text);
  }
  std::set<std::string> saved;
  // A frame repeats the same few sequences many times: each is read once.
  std::set<std::string> seen;
  for (const ControlSequence& s : control_sequences(set_up)) {
    if (!seen.insert(s.text).second) continue;
    const ModeReading r = read_mode(s);
    if (r.effect == ModeEffect::Unknown) add("no reset known for " + s.text);
    if (r.effect == ModeEffect::Saves) saved.insert(s.text);
    if (r.effect != ModeEffect::Sets) continue;
    const ModePair& p = *pair_setting(s.text);
    const bool reset = std::any_of(p.resets.begin(), p.resets.end(),
                                   [&](const std::string& t) { return restored.count(t) > 0; });
    if (!reset) add(r.mode + " is set by " + s.text + " and not reset: " + p.resets.front());
    if (!p.save.empty() && saved.count(p.save) == 0)
      add(r.mode + " is set by " + s.text + " without " + p.save + " before it, so " +
          p.resets.front() + " puts back no saved value");
  }
  return faults;
}

}  // namespace weza::test
