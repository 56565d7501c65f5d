// The virtual PC: one object that owns the video page, keyboard queue and mouse driver and
// reaches the clock, printer and front it was built with. The program gets it passed in.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/dos_files.hpp"
#include "platform/front.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"
#include "platform/printer.hpp"
#include "platform/video.hpp"

namespace weza::platform {

class Machine {
 private:
  PosixDosFiles own_files_;  // used when no file services are given

 public:
  Machine(Front& front, Clock& clock, Printer& printer)
      : front(front), clock(clock), printer(printer), files(own_files_), console(*this) {}
  Machine(Front& front, Clock& clock, Printer& printer, DosFiles& files)
      : front(front), clock(clock), printer(printer), files(files), console(*this) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Waits (without spinning) until a key is queued and returns it, as the field reader takes it
  // (Keyboard::poll). The mouse is not read here.
  std::string wait_key() {
    for (;;) {
      while (!keyboard.available()) front.wait_for_input(-1);
      std::string key = keyboard.poll();
      if (!key.empty()) return key;
    }
  }
  // The same for the sheet: the next key with its origin, or a paste's end (Keyboard::poll_entry).
  KeyEntry wait_entry() {
    for (;;) {
      while (!keyboard.available()) front.wait_for_input(-1);
      // The queue may hold only what the sheet never reads (the rest of a box's paste).
      if (std::optional<KeyEntry> entry = keyboard.poll_entry()) return std::move(*entry);
    }
  }

  // Waits seconds on the time-of-day clock; keys typed meanwhile stay queued.
  void sleep_seconds(double seconds);

  VideoPage video;
  Keyboard keyboard;
  MouseDriver mouse;
  Front& front;
  Clock& clock;
  Printer& printer;
  DosFiles& files;
  Console console;
};

}  // namespace weza::platform
