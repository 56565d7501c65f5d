// The printer device: text lines ended by CR LF. Failures raise 25 (device fault), 27 (out of
// paper: the disk is full) or 57 (device input/output error).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace weza::platform {

class Printer {
 public:
  virtual ~Printer() = default;
  // One line of CP437 text; the device ends it with CR LF.
  virtual void print_line(std::string_view cp437_line) = 0;
};

// Appends every line, converted to UTF-8 and ended by CR LF, to a file (drucker.txt).
class FilePrinter final : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  void print_line(std::string_view cp437_line) override;

 private:
  std::string path_;
};

// Keeps the printed lines in memory (tests, wezcalc).
class CapturePrinter final : public Printer {
 public:
  void print_line(std::string_view cp437_line) override { lines.emplace_back(cp437_line); }
  std::vector<std::string> lines;
};

}  // namespace weza::platform
