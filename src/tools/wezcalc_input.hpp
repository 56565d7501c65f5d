// What wezcalc reads: the input file or standard input in pieces up to a size limit, and the
// sheet it holds row by row (a sheet file as a plain load reads it, or a text typed onto a fresh
// sheet), so that the calculation can walk it without holding all of it.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text.hpp"
#include "sheet/sheet_texts.hpp"

namespace weza::wezcalc {

constexpr int kColumns = sheet::kSheetColumns;
// The rows of a new sheet: every sheet has at least these.
constexpr int kSheetRows = sheet::kNewSheetCells / kColumns;

// The input cannot be used; the message says why (without the file name).
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Sheet files larger than the program loads are refused here as there (error 7).
constexpr std::uint64_t kSheetFileLimit = 8u << 20;
// A text typed onto a sheet is read in pieces; past this size the input is refused.
constexpr std::uint64_t kTextLimit = std::uint64_t{1} << 30;

// An open input: a named file or standard input ("-").
class InputFile {
 public:
  explicit InputFile(const std::string& name);  // raises InputError
  // The text as a file of its own that can be read again (the tasks of the command line).
  struct Holding {
    std::string_view text;
  };
  explicit InputFile(Holding held);  // raises InputError
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Whether reading can start again from the beginning (a regular file).
  bool can_rewind() const { return regular_; }
  // The size of a regular file when it was opened (it may grow since), 0 for any other input.
  std::uint64_t size_when_opened() const { return size_when_opened_; }
  void rewind() { seek(0); }
  void seek(std::uint64_t offset);  // raises InputError
  // Up to room bytes into out; 0 at the end. Raises InputError on a read error or past limit.
  std::size_t read(char* out, std::size_t room);
  void set_limit(std::uint64_t bytes, std::string message);
  // The whole rest of the input, within the limit.
  std::string read_all();

 private:
  // Returns once a FIFO has data or its writer closed it; says so on standard error where that
  // waits.
  void wait_for_fifo_data(const std::string& name);

  int fd_ = -1;
  bool owned_ = false;
  bool regular_ = false;
  std::uint64_t size_when_opened_ = 0;
  std::uint64_t total_ = 0;
  std::uint64_t limit_ = kTextLimit;
  std::string limit_message_;
};

// What a row source gave.
enum class RowRead {
  None,        // no row: the last row came before
  SameCells,   // a row whose display cells are its calculation cells
  OwnDisplay,  // a row whose display cells may differ from its calculation cells
};

// Rows of a sheet from row 0 (the row above sheet row 1) on: 80 calculation and 80 display
// cells each.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // The next row's cells appended to calc and to display (each at its own end); None after the
  // last row, and the texts as they were.
  virtual RowRead next_row(Text& calc, Text& display) = 0;
  // After the last row: how many rows the sheet has. A typed text may have given more rows
  // than that (empty lines at its end), which are blank and not part of the sheet.
  virtual std::uint64_t sheet_rows() const = 0;
  // Where the next row begins, to give the rows from there once more (seek); 0 for a source
  // that cannot do that.
  virtual std::uint64_t mark() const { return 0; }
  virtual bool can_go_back() const { return false; }
  virtual void go_back(std::uint64_t mark, std::uint64_t row) {
    (void)mark;
    (void)row;
  }
};

// A sheet file: the plain load of all its bytes (at most kSheetFileLimit), held whole.
class LoadedRows final : public RowSource {
 public:
  explicit LoadedRows(InputFile& in);  // raises InputError for a file that is no sheet file
  RowRead next_row(Text& calc, Text& display) override;
  std::uint64_t sheet_rows() const override { return calc_.size() / kColumns; }

 private:
  Text calc_, display_;
  std::size_t at_ = 0;
};

// A UTF-8 text typed onto a fresh sheet from line 1 on, read line by line: each character at its
// cell with the typing rules of the two sheet texts, a tab to the next multiple of 8 columns.
class TypedRows final : public RowSource {
 public:
  explicit TypedRows(InputFile& in);
  RowRead next_row(Text& calc, Text& display) override;
  std::uint64_t sheet_rows() const override;
  std::uint64_t mark() const override { return consumed_ - (piece_size_ - piece_at_); }
  bool can_go_back() const override { return in_.can_rewind(); }
  void go_back(std::uint64_t mark, std::uint64_t row) override;

 private:
  bool next_line(std::string_view& line);  // false at the end of the input
  static constexpr std::size_t kNoPlainLine = ~std::size_t{0};
  std::size_t whole_plain_line() const;
  InputFile& in_;
  // The piece read last: its room is not filled before the reads (which fill what they give).
  std::size_t piece_room_;
  std::unique_ptr<char[]> piece_;
  std::size_t piece_size_ = 0;
  std::size_t piece_at_ = 0;
  bool input_ended_ = false;
  std::string line_;
  std::uint64_t consumed_ = 0;     // bytes read from the input into piece_ so far
  std::uint64_t line_number_ = 0;  // rows given so far, row 0 included
  std::uint64_t last_typed_line_ = 0;
};

}  // namespace weza::wezcalc
