// wezcalc's output buffer and formats (see wezcalc_output.hpp).
#include "tools/wezcalc_output.hpp"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/cp437.hpp"
#include "sheet/sheet_texts.hpp"
#include "tools/wezcalc_cells.hpp"

namespace weza::wezcalc {

namespace {

constexpr std::size_t kStreamPiece = 1 << 16;
constexpr std::size_t kFirstRoom = 1 << 10;
static_assert(cells::kRowCells == sheet::kSheetColumns);

// The text as a json string body.
void append_json_string(std::string& out, std::string_view s) {
  out.push_back('"');
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (b < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// A tsv field cannot hold a tab or a line end: they are written as \t, \n, \r and \\.
void append_tsv_field(std::string& out, std::string_view s) {
  for (const char c : s) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out.push_back(c);
    }
  }
}

}  // namespace

OutputSink::OutputSink(Holding holding, std::size_t held_limit)
    : holding_(holding),
      full_at_(holding == Holding::Streaming ? kStreamPiece : held_limit),
      check_at_(std::min(full_at_, kFirstRoom)) {
  // Most outputs are a few rows: a first room from the heap, which a short run touches a page or
  // two of. The whole room of a longer output (which a megabyte held would take from mmap, and
  // give back at the end) is taken once the first is full, with one copy of what is in it.
  buffer_.reserve(kFirstRoom);
}

void OutputSink::past_check() {
  if (buffer_.size() >= full_at_) {
    full();
    return;
  }
  // Grown step by step, the buffer would be copied at every step; pages of the room not yet
  // written take no memory.
  buffer_.reserve(full_at_ + kStreamPiece / 4);
  check_at_ = full_at_;
}

OutputSink::~OutputSink() {
  if (spill_fd_ >= 0) ::close(spill_fd_);
}

// A streaming buffer is written out from a piece on; a held one goes to the temporary file.
void OutputSink::full() {
  if (holding_ == Holding::Streaming) {
    write_out();
  } else {
    spill();
  }
}

namespace {

// A file without a name in the directory for temporary files: nothing is left behind, however
// the program ends.
int temporary_file() {
  const char* dir = std::getenv("TMPDIR");
  if (dir == nullptr || *dir == '\0') dir = "/tmp";
  const int fd = ::open(dir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
  // A file system without unnamed files: a named one, removed at once.
  std::string name = std::string(dir) + "/wezcalc-XXXXXX";
  const int named = ::mkstemp(name.data());
  if (named >= 0) ::unlink(name.c_str());
  return named;
}

// Writes all of bytes to fd; the errno of a failed write, -1 for a write that took nothing, or 0.
int write_all(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return -1;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

void OutputSink::spill() {
  if (spill_fd_ < 0) {
    spill_fd_ = temporary_file();
    if (spill_fd_ < 0) throw SpillFailed(std::strerror(errno));
  }
  if (const int error = write_all(spill_fd_, buffer_.data(), buffer_.size()); error != 0) {
    throw SpillFailed(error < 0 ? "nichts geschrieben" : std::strerror(error));
  }
  spilled_ += buffer_.size();
  buffer_.clear();
}

std::string_view OutputSink::read_back() {
  if (read_ < spilled_) {
    piece_.resize(
        static_cast<std::size_t>(std::min<std::uint64_t>(kStreamPiece, spilled_ - read_)));
    ssize_t n;
    do {
      n = ::pread(spill_fd_, piece_.data(), piece_.size(), static_cast<off_t>(read_));
    } while (n < 0 && errno == EINTR);
    if (n <= 0) throw SpillFailed(n < 0 ? std::strerror(errno) : "zu kurz");
    // What was read is not needed again: its blocks go back to the file system (where it cannot,
    // the file keeps them until the end).
    if (read_ > 0) {
      (void)::fallocate(spill_fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
                        static_cast<off_t>(read_ - kStreamPiece), kStreamPiece);
    }
    read_ += static_cast<std::uint64_t>(n);
    return std::string_view(piece_.data(), static_cast<std::size_t>(n));
  }
  const auto in_buffer = static_cast<std::size_t>(read_ - spilled_);
  read_ = spilled_ + buffer_.size();
  return std::string_view(buffer_).substr(std::min(in_buffer, buffer_.size()));
}

// The spilled output from the temporary file's start, in the kernel where it can.
void OutputSink::write_spilled_out() {
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::sendfile(STDOUT_FILENO, spill_fd_, &at, std::size_t{1} << 30);
    if (n > 0) continue;
    if (n == 0) return;
    if (errno == EINTR) continue;
    if (errno == EINVAL || errno == ENOSYS) break;  // an output sendfile cannot write to
    throw OutputFailed(std::strerror(errno));
  }
  std::string piece(kStreamPiece, '\0');
  for (;;) {
    const ssize_t n = ::pread(spill_fd_, piece.data(), piece.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SpillFailed(std::strerror(errno));
    if (n == 0) return;
    if (const int error = write_all(STDOUT_FILENO, piece.data(), static_cast<std::size_t>(n));
        error != 0) {
      throw OutputFailed(error < 0 ? "nichts geschrieben" : std::strerror(error));
    }
    at += n;
  }
}

void OutputSink::write_out() {
  if (const int error = write_all(STDOUT_FILENO, buffer_.data(), buffer_.size()); error != 0) {
    throw OutputFailed(error < 0 ? "nichts geschrieben" : std::strerror(error));
  }
  buffer_.clear();
}

void OutputSink::finish() {
  if (spill_fd_ >= 0) write_spilled_out();
  write_out();
  // Some file systems report a failed write only when the file is closed.
  if (::close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR) {
    throw OutputFailed(std::strerror(errno));
  }
}

std::string plain_number(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 1);
  for (const char c : text) {
    if (c == ' ') continue;
    const char plain = c == 'D' || c == 'E' ? 'e' : c;
    // ".5" and "-.5" get their leading 0.
    if (plain == '.' && (out.empty() || out == "-")) out.push_back('0');
    out.push_back(plain);
  }
  return out;
}

void Writer::row(const char* row_cells) {
  const cells::RowLine shape = cells::row_line(row_cells);
  if (shape.length == 0) {
    ++pending_empty_rows_;
    return;
  }
  std::string& out = sink_.buffer();
  if (pending_empty_rows_ != 0) {
    out.append(pending_empty_rows_, '\n');
    pending_empty_rows_ = 0;
  }
  const std::string_view line(row_cells, shape.length);
  // Most rows are printable ASCII, copied as they are.
  if (shape.printable) {
    out.append(line);
    out.push_back('\n');
    sink_.appended();
    return;
  }
  std::size_t run = 0;  // start of the printable ASCII stretch copied as it is
  for (std::size_t j = 0; j < line.size(); ++j) {
    const auto b = static_cast<unsigned char>(line[j]);
    if (b >= 0x20 && b < 0x7F) continue;
    out.append(line.data() + run, j - run);
    cp437::append_utf8(out, b);
    run = j + 1;
  }
  out.append(line.data() + run, line.size() - run);
  out.push_back('\n');
  sink_.appended();
}

namespace {

const char* status_name(TaskStatus status) {
  switch (status) {
    case TaskStatus::Computed:
      return "computed";
    case TaskStatus::Error:
      return "error";
    case TaskStatus::NotComputed:
      break;
  }
  return "not computed";
}

std::string json_optional(const std::optional<int>& value) {
  return value ? std::to_string(*value) : std::string("null");
}

// The fifth tsv field of a task without a result: the error, or that it was not computed.
std::string tsv_reason(const TaskRecord& r) {
  if (r.status == TaskStatus::NotComputed) return "nicht gerechnet";
  if (r.error) return "FEHLFUNKTION " + std::to_string(*r.error) + ": " + r.reason;
  return r.reason;
}

}  // namespace

void Writer::task(const TaskRecord& r) {
  std::string& out = sink_.buffer();
  const bool computed = r.status == TaskStatus::Computed;
  if (format_ == Format::Result) {
    // The result alone; a task without one has its message on standard error.
    if (!computed) return;
    out += r.number;
    out.push_back('\n');
  } else if (format_ == Format::Tsv) {
    out += std::to_string(r.row);
    out.push_back('\t');
    out += std::to_string(r.column);
    out.push_back('\t');
    append_tsv_field(out, r.task);
    out.push_back('\t');
    out += r.number;
    if (!computed) {
      out.push_back('\t');
      append_tsv_field(out, tsv_reason(r));
    }
    out.push_back('\n');
  } else {
    out += first_task_ ? "{\"tasks\": [\n  " : ",\n  ";
    out += "{\"row\": " + std::to_string(r.row) + ", \"column\": " + std::to_string(r.column) +
           ", \"task\": ";
    append_json_string(out, r.task);
    out += ", \"result\": " + (computed ? r.number : std::string("null"));
    out += ", \"status\": \"";
    out += status_name(r.status);
    out += "\"";
    if (r.status == TaskStatus::Error) {
      out += ", \"error\": " + json_optional(r.error) + ", \"text\": ";
      append_json_string(out, r.reason);
    }
    out += "}";
  }
  first_task_ = false;
  sink_.appended();
}

void Writer::finish(const std::vector<Message>& messages) {
  if (format_ != Format::Json) return;
  std::string& out = sink_.buffer();
  out += first_task_ ? "{\"tasks\": [],\n \"messages\": [" : "\n ],\n \"messages\": [";
  bool first = true;
  for (const Message& m : messages) {
    out += first ? "\n  " : ",\n  ";
    out += "{\"row\": " + (m.row ? std::to_string(*m.row) : std::string("null"));
    if (m.error) {
      out += ", \"column\": " + json_optional(m.column) + ", \"error\": " + json_optional(m.error);
    }
    out += ", \"text\": ";
    append_json_string(out, m.text);
    out += "}";
    first = false;
  }
  out += first ? "]}\n" : "\n ]}\n";
  sink_.appended();
}

std::string message_line(const Message& m) {
  std::string line;
  if (m.row) line = "Zeile " + std::to_string(*m.row);
  if (m.row && m.error && m.column) line += ", Spalte " + std::to_string(*m.column);
  if (!line.empty()) line += ": ";
  if (m.error) line += "FEHLFUNKTION " + std::to_string(*m.error) + ": ";
  return line + m.text;
}

}  // namespace weza::wezcalc
