// Where an action continues. Every action returns the entry it continues at; Program::run() is
// the only loop and switches on it.
#pragma once

namespace weza {

enum class Next {
  MainLoopStart,     // cursor variables refreshed from the real cursor, line number shown
  MainLoop,          // header flag cleared, read and dispatch the next key
  EndOfCalculation,  // previous task end := 0, then main loop start
  FindNextTask,      // the calculation walk goes on (or begins a pass when previous end is 0)
  Exit,              // the program ends normally
};

}  // namespace weza
