// The printer devices: text lines ended by CR LF. Failures throw 25 (device fault: the printer is
// not there or refuses), 27 (out of paper: the disk is full) or 57 (device input/output error).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace weza::platform {

class Printer {
 public:
  virtual ~Printer() = default;
  // One line of CP437 text; the device ends it with CR LF.
  virtual void print_line(std::string_view cp437_line) = 0;
  // A whole printout: the devices below take it whole or not at all.
  virtual void print_lines(const std::vector<std::string>& cp437_lines) {
    for (const auto& line : cp437_lines) print_line(line);
  }
};

// The bytes a printout sends: each line in UTF-8, ended by CR LF.
std::string printout_bytes(const std::vector<std::string>& cp437_lines);

// Appends every printout, converted to UTF-8, to a file (drucker.txt). Only a regular file (or a
// new one) is printed to: a FIFO, a device or a directory of that name is a printer that is not
// there (25), never waited on. A printout that does not fit on the disk is cut off again, so the
// file holds whole printouts only.
class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  void print_line(std::string_view cp437_line) override;
  void print_lines(const std::vector<std::string>& cp437_lines) override;

 private:
  std::string path_;
};

// Pipes each printout into a shell command (the user's WEZA_PRINTER, for example "lpr"), run with
// /bin/sh -c, its output to /dev/null. A command that cannot be started, fails or takes longer
// than the time limit to take the printout and end (it is then killed) throws 25.
class CommandPrinter final : public Printer {
 public:
  static constexpr int kDefaultLimitMs = 5000;
  explicit CommandPrinter(std::string command, int limit_ms = kDefaultLimitMs)
      : command_(std::move(command)), limit_ms_(limit_ms) {}
  void print_line(std::string_view cp437_line) override;
  void print_lines(const std::vector<std::string>& cp437_lines) override;

 private:
  std::string command_;
  int limit_ms_;
};

// Keeps the printed lines in memory (tests, wezcalc).
class CapturePrinter final : public Printer {
 public:
  void print_line(std::string_view cp437_line) override { lines.emplace_back(cp437_line); }
  std::vector<std::string> lines;
};

// The printer the environment asks for: a CommandPrinter when WEZA_PRINTER is set and not
// blank, else a FilePrinter on file_path.
std::unique_ptr<Printer> printer_from_environment(std::string file_path);

}  // namespace weza::platform
