// wezcalc's input (see wezcalc_input.hpp).
#include "tools/wezcalc_input.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/cp437.hpp"
#include "core/fault.hpp"
#include "engine/calculator.hpp"
#include "sheet/sheet_format.hpp"
#include "sheet/sheet_texts.hpp"
#include "tools/wezcalc_cells.hpp"

namespace weza::wezcalc {

namespace cp437 = weza::cp437;

namespace {

constexpr std::size_t kPiece = 1 << 16;
// Non-blocking: opening a FIFO nobody writes would wait without a word.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
// No line of at most 80 typed characters takes more bytes than this (three bytes a character at
// most, a CR at the end); reading a longer line further cannot change its verdict.
constexpr std::size_t kLongestLine = 256;

std::string line_message(std::uint64_t line, const char* what) {
  return "Zeile " + std::to_string(line) + what;
}

// The shared lock that the program's writes in place wait for and hold while a file is half
// written (other programs are not bound by it); false when one of them still holds it after the
// wait. A file system without locks has nothing to wait for.
bool wait_for_shared_lock(int fd) {
  constexpr int kWaitMs = 5000, kStepMs = 10;
  for (int waited = 0;; waited += kStepMs) {
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    if (waited >= kWaitMs) return false;
    ::poll(nullptr, 0, kStepMs);
  }
}

}  // namespace

InputFile::InputFile(const std::string& name) {
  if (name == "-") {
    fd_ = STDIN_FILENO;
  } else {
    fd_ = ::open(name.c_str(), kOpenFlags);
    if (fd_ < 0)
      throw InputError(std::string("kann nicht gelesen werden (") + std::strerror(errno) + ")");
    owned_ = true;
  }
  struct stat st {};
  if (::fstat(fd_, &st) == 0) {
    // A directory would read as an empty sheet.
    if (S_ISDIR(st.st_mode)) throw InputError("ist ein Verzeichnis");
    // A file opened here reads from its start; standard input may have been read from before.
    regular_ = S_ISREG(st.st_mode) && (owned_ || ::lseek(fd_, 0, SEEK_CUR) == 0);
    if (regular_) size_when_opened_ = static_cast<std::uint64_t>(st.st_size);
    if (S_ISREG(st.st_mode) && !wait_for_shared_lock(fd_))
      throw InputError("wird gerade von einem anderen Programm geschrieben");
    if (owned_ && S_ISFIFO(st.st_mode)) wait_for_fifo_data(name);
  }
  // From here on the reads wait, as on any file, pipe or device (a regular file's reads do that
  // anyway). O_NONBLOCK is the only status flag of the open that F_SETFL changes.
  if (owned_ && !S_ISREG(st.st_mode)) ::fcntl(fd_, F_SETFL, kOpenFlags & ~O_NONBLOCK);
  limit_message_ = "größer als 1 GiB";
}

void InputFile::wait_for_fifo_data(const std::string& name) {
  // Data, or a writer that came and went, is there at once; otherwise the wait is said, since
  // it lasts until someone writes into the FIFO.
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) > 0) return;
  std::fprintf(stderr, "wezcalc: %s: wartet auf Daten aus der FIFO (Strg+C bricht ab)\n",
               name.c_str());
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

InputFile::InputFile(Holding held) {
  // A file in memory: it reads as a regular file, so the pass can start again from its top.
  fd_ = ::memfd_create("wezcalc-tasks", MFD_CLOEXEC);
  if (fd_ < 0) throw InputError(std::string("nicht möglich (") + std::strerror(errno) + ")");
  owned_ = true;
  std::size_t done = 0;
  while (done < held.text.size()) {
    const ssize_t n = ::write(fd_, held.text.data() + done, held.text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw InputError(std::string("nicht möglich (") + std::strerror(errno) + ")");
    done += static_cast<std::size_t>(n);
  }
  seek(0);
  regular_ = true;
  size_when_opened_ = held.text.size();
  limit_message_ = "größer als 1 GiB";
}

InputFile::~InputFile() {
  if (owned_) ::close(fd_);
}

void InputFile::seek(std::uint64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) {
    throw InputError("kann nicht noch einmal gelesen werden");
  }
  total_ = offset;
}

void InputFile::set_limit(std::uint64_t bytes, std::string message) {
  limit_ = bytes;
  limit_message_ = std::move(message);
}

std::size_t InputFile::read(char* out, std::size_t room) {
  for (;;) {
    const ssize_t n = ::read(fd_, out, room);
    if (n < 0 && errno == EINTR) continue;
    // A read error never ends the text quietly: what came before it is not the whole input.
    if (n < 0) throw InputError(std::string("Lesefehler (") + std::strerror(errno) + ")");
    total_ += static_cast<std::uint64_t>(n);
    if (total_ > limit_) throw InputError(limit_message_);
    return static_cast<std::size_t>(n);
  }
}

std::string InputFile::read_all() {
  std::string all;
  char piece[kPiece];
  for (;;) {
    const std::size_t n = read(piece, sizeof piece);
    if (n == 0) return all;
    all.append(piece, n);
  }
}

LoadedRows::LoadedRows(InputFile& in) {
  in.set_limit(kSheetFileLimit, "größer als 8 MiB, die Grenze für Blattdateien (FEHLFUNKTION: " +
                                    cp437::to_utf8(engine::error_message(err::kOutOfMemory)) + ")");
  std::string bytes = in.read_all();
  sheet::SheetItemViews items;  // stretches of bytes, which become the texts
  try {
    items = sheet::load_sheet_item_views(bytes);
  } catch (const Fault& f) {
    if (f.number == err::kNotASheetFile)
      throw InputError("keine Blattdatei (ein Text wird mit --text gerechnet)");
    throw InputError(cp437::to_utf8(engine::error_message(f.number)));  // a damaged sheet file
  }
  auto texts = sheet::plain_load_texts(std::move(bytes), items);
  calc_ = std::move(texts.calc);
  display_ = std::move(texts.display);
}

RowRead LoadedRows::next_row(Text& calc, Text& display) {
  if (at_ >= calc_.size()) return RowRead::None;
  calc.append(calc_, at_, kColumns);
  display.append(display_, at_, kColumns);
  at_ += kColumns;
  return RowRead::OwnDisplay;
}

namespace {

// A small file is read in one piece of about its size, which lies among the program's other
// small allocations (a piece of kPiece puts them on pages of their own); anything else in pieces
// of kPiece. A file that grows meanwhile is read on in pieces of the room it has.
std::size_t piece_room(const InputFile& in) {
  constexpr std::size_t kStep = 1024;
  const std::uint64_t size = in.size_when_opened();
  if (size == 0 || size >= kPiece) return kPiece;
  return (static_cast<std::size_t>(size) + 1 + kStep - 1) / kStep * kStep;
}

}  // namespace

TypedRows::TypedRows(InputFile& in)
    : in_(in),
      piece_room_(piece_room(in)),
      piece_(std::make_unique_for_overwrite<char[]>(piece_room_)) {}

bool TypedRows::next_line(std::string_view& line) {
  line_.clear();
  bool got = false;
  for (;;) {
    if (piece_at_ >= piece_size_) {
      if (input_ended_) break;
      const std::size_t n = in_.read(piece_.get(), piece_room_);
      piece_size_ = n;
      consumed_ += n;
      piece_at_ = 0;
      if (n == 0) {
        input_ended_ = true;
        break;
      }
    }
    got = true;
    const char* from = piece_.get() + piece_at_;
    const std::size_t left = piece_size_ - piece_at_;
    const void* nl = std::memchr(from, '\n', left);
    const std::size_t take =
        nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - from) : left;
    // A line longer than any line of 80 characters is given as far as that: its first fault is
    // in that part, and a line end that never comes is not waited for.
    const std::size_t room = kLongestLine + 1 - line_.size();
    // A whole line inside the piece is given where it lies (until the next line is asked for).
    if (nl && line_.empty() && take < room) {
      piece_at_ += take + 1;
      line = std::string_view(from, take);
      return true;
    }
    if (take >= room) {
      line_.append(from, room);
      piece_at_ += room;
      line = line_;
      return true;
    }
    line_.append(from, take);
    piece_at_ += take;
    if (nl) {
      ++piece_at_;
      line = line_;
      return true;
    }
  }
  line = line_;
  return got;
}

// A line whose every character types as itself, read where it lies in the piece, as the general
// reading would take it: its length, or kNoPlainLine for any other line (one that holds another
// character, is longer than the sheet's width or goes on past the piece), which is read in full.
// The block scan that finds the characters finds the line end too (a control character).
std::size_t TypedRows::whole_plain_line() const {
  const char* const from = piece_.get() + piece_at_;
  const std::size_t left = piece_size_ - piece_at_;
  const std::size_t typed = cells::typed_as_themselves(from, std::min<std::size_t>(left, kColumns));
  if (typed < left && from[typed] == '\n') return typed;
  if (typed + 1 < left && from[typed] == '\r' && from[typed + 1] == '\n') return typed;
  return kNoPlainLine;
}

RowRead TypedRows::next_row(Text& calc, Text& display) {
  const std::size_t at = calc.size(), shown_at = display.size();
  calc.append(kColumns, ' ');
  display.append(kColumns, ' ');
  if (line_number_++ == 0) return RowRead::SameCells;  // row 0 stays blank
  // Most lines are plain: copied from the piece, their end stepped over (CR LF or LF).
  if (const std::size_t typed = whole_plain_line(); typed != kNoPlainLine) {
    std::memcpy(calc.data() + at, piece_.get() + piece_at_, typed);
    std::memcpy(display.data() + shown_at, piece_.get() + piece_at_, typed);
    piece_at_ += typed + 1 + (piece_[piece_at_ + typed] == '\r' ? 1 : 0);
    if (typed > 0) last_typed_line_ = line_number_ - 1;
    return RowRead::SameCells;
  }
  std::string_view row;
  if (!next_line(row)) {
    calc.resize(at);
    display.resize(shown_at);
    --line_number_;
    return RowRead::None;
  }
  // Only a character that does not type as itself gives the two texts different cells.
  RowRead read = RowRead::SameCells;
  const std::uint64_t line = line_number_ - 1;
  if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
  int col = 0;  // columns used so far
  std::size_t k = 0;
  while (k < row.size()) {
    // A stretch of printable ASCII that types as itself (no comma, no "%") is copied whole.
    const std::size_t run_end = std::min(row.size(), k + static_cast<std::size_t>(kColumns - col));
    const std::size_t run = k + cells::typed_as_themselves(row.data() + k, run_end - k);
    if (run > k) {
      const std::size_t n = run - k;
      std::memcpy(calc.data() + at + col, row.data() + k, n);
      std::memcpy(display.data() + shown_at + col, row.data() + k, n);
      col += static_cast<int>(n);
      k = run;
      last_typed_line_ = line;
      continue;
    }
    read = RowRead::OwnDisplay;
    const auto lead = static_cast<unsigned char>(row[k]);
    // A printable ASCII byte is its own code point and its own code page 437 byte.
    const auto cp = lead >= 0x20 && lead < 0x7F ? std::optional<char32_t>(row[k++])
                                                : cp437::decode_utf8(row, k);
    if (!cp) throw InputError(line_message(line, ": kein gültiges UTF-8"));
    if (*cp == '\t') {
      col = (col / 8 + 1) * 8;
      if (col > kColumns) throw InputError(line_message(line, " ist länger als 80 Spalten"));
      continue;
    }
    // Control characters are not typed characters; their glyphs (☺ …) may be written instead.
    if (*cp < 0x20 || *cp == 0x7F) throw InputError(line_message(line, ": Steuerzeichen"));
    const auto byte = cp437::from_code_point(*cp);
    if (!byte) {
      throw InputError(line_message(line, ": Zeichen ohne Entsprechung in Codepage 437"));
    }
    if (++col > kColumns) throw InputError(line_message(line, " ist länger als 80 Spalten"));
    const auto cell = static_cast<std::size_t>(col - 1);
    const auto typed = sheet::typed_cell(static_cast<char>(*byte));
    display[shown_at + cell] = typed.display;
    if (typed.calc) calc[at + cell] = *typed.calc;
    last_typed_line_ = line;
  }
  if (row.size() > kLongestLine) throw InputError(line_message(line, " ist länger als 80 Spalten"));
  return read;
}

void TypedRows::go_back(std::uint64_t mark, std::uint64_t row) {
  in_.seek(mark);
  consumed_ = mark;
  piece_size_ = 0;
  piece_at_ = 0;
  input_ended_ = false;
  line_number_ = row;
}

std::uint64_t TypedRows::sheet_rows() const {
  return std::max<std::uint64_t>(kSheetRows, last_typed_line_ + 1);
}

}  // namespace weza::wezcalc
