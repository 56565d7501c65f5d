// Numbered failures. throw_fault(n) ends the current operation at once; nothing returns error
// codes.
#pragma once

#include <new>
#include <string>

namespace weza {

// The numbers the system raises; their German messages live in the program's error table.
namespace err {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kIndexOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kOutOfTextSpace = 14;
inline constexpr int kTextTooLong = 15;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathNotFound = 76;
inline constexpr int kRootOfNothing = 200;
// A file the user names that is not a sheet file: it is not loaded, and a save does not write
// over it (its bytes are the user's, whatever they are).
inline constexpr int kNotASheetFile = 201;
inline constexpr int kWouldReplaceNonSheet = 202;
// A sheet file that begins as the writer begins one but is not whole, by what is wrong with it.
inline constexpr int kSheetLine2Missing = 230;
inline constexpr int kSheetLine3Missing = 231;
inline constexpr int kSheetEndMissing = 232;
inline constexpr int kSheetTextsUnequal = 233;
inline constexpr int kSheetCounterWrong = 234;
inline constexpr int kSheetNulBytes = 235;
inline constexpr int kSheetCommaInText = 236;
inline constexpr int kSheetLine2Wrong = 237;
// The file services: another program holds the file's lock past the wait; a write in place that
// finds no place for the copy of the old contents; a symbolic link whose target cannot be made.
inline constexpr int kFileBusy = 240;
inline constexpr int kNoBackupPlace = 241;
inline constexpr int kLinkTargetUnwritable = 242;
// wezcalc --strict: a task with a number that the sheet reads otherwise than ordinary notation
// writes it; wezcalc says which number and why.
inline constexpr int kNotOrdinaryNumber = 250;
}  // namespace err

struct Fault {
  int number;
};

[[noreturn]] inline void throw_fault(int number) {
  throw Fault{number};
}

// Runs step and returns its result. A numbered fault, or memory running out (a fault numbered
// kOutOfMemory), ends the step and goes to handle instead, whose answer is returned: the error
// boundary of the program's loop. wezcalc's walk catches the numbered faults alone, since there
// memory running out ends the run with its message instead of becoming a result on the sheet.
template <class Step, class Handle>
auto run_handling_faults(Step&& step, Handle&& handle) -> decltype(step()) {
  try {
    return step();
  } catch (const Fault& fault) {
    return handle(fault);
  } catch (const std::bad_alloc&) {
    return handle(Fault{err::kOutOfMemory});
  }
}

// Thrown to end the program at once (fatal library error, window buffer full). main() restores
// the terminal and prints message, if any, on the normal screen.
struct FatalExit {
  std::string message_utf8;
  int status = 1;
};

}  // namespace weza
