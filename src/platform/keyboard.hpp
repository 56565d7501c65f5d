// The keyboard queue of the virtual PC: key texts (one CP437 character, or 0 and a scan code),
// filled by the front, read without waiting by the program.
//
// A paste reaches the queue as keys marked Pasted, followed by the paste's end. Only the sheet
// reads them as they are (poll_entry): there a line end of a paste is a line end. Every other
// reader (poll: menus, boxes, the line editor, the file dialog, line input) takes a paste as the
// text of one field: its characters are keys, its first line end ends it and is dropped with
// the rest of the paste, so a paste never submits a dialog; its Tabs and other control keys are
// no keys there. A paste that a field reader has begun to take (a message box closed by its
// first character, the welcome screen) is that reader's: what the sheet would read of it
// afterwards is dropped, so none of it lands on the sheet unseen.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/scan_codes.hpp"

namespace weza::platform {

// Extended key text: 0 followed by the scan code.
inline std::string extended_key(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

// Shift+F1 .. Shift+F10 give the key texts of ALT+F1 .. ALT+F10. On a desktop the window manager
// and the terminal window take several ALT+F-keys before the program sees them (ALT+F4 closes the
// window, ALT+F1, ALT+F2 and ALT+F7 are often bound, and the Linux console switches consoles with
// them), while the program gives the Shift+F-keys no meaning of their own: they are the ALT+F
// keys' second way in. It is done here, where every front fills the queue, so that the terminal
// and the scripted front, and every reader of the queue, see the same key.
inline std::string shift_f_as_alt_f(std::string key) {
  if (key.size() == 2 && key[0] == '\0') {
    const int code = static_cast<unsigned char>(key[1]);
    if (code >= scan::shift_f(1) && code <= scan::shift_f(10))
      return extended_key(scan::alt_f(code - scan::shift_f(1) + 1));
  }
  return key;
}

// Where a key came from: typed on the keyboard (or made from the mouse), or out of a paste.
enum class KeyOrigin { Typed, Pasted };
// How a paste ended: with all its text, or cut off because it was longer than a paste may be
// (the front dropped the rest).
enum class PasteEnd { Complete, Cut };

// One entry of the queue: a key, or the end of a paste (key empty, paste_end set).
struct KeyEntry {
  std::string key;
  KeyOrigin origin = KeyOrigin::Typed;
  std::optional<PasteEnd> paste_end;
};

class Keyboard {
 public:
  void push(std::string key) {
    if (!key.empty())
      queue_.push_back({shift_f_as_alt_f(std::move(key)), KeyOrigin::Typed, std::nullopt});
  }
  // One key of a paste. The keys of a paste that a field reader has ended are dropped as they
  // come, up to the paste's end.
  void push_pasted(std::string key) {
    if (!key.empty() && !dropping_paste_)
      queue_.push_back({std::move(key), KeyOrigin::Pasted, std::nullopt});
  }
  // The end of the paste whose keys were pushed last.
  void end_paste(PasteEnd how = PasteEnd::Complete) {
    if (dropping_paste_) {
      dropping_paste_ = false;
      return;
    }
    queue_.push_back({{}, KeyOrigin::Pasted, how});
  }

  // Something is queued: a key, or a paste's end or control key, which poll passes over.
  bool available() const { return !queue_.empty(); }
  // Whether the next entry belongs to a paste.
  bool paste_queued() const {
    return !queue_.empty() && queue_.front().origin == KeyOrigin::Pasted;
  }

  // The field reader's non-waiting read: the next key text, or an empty text when no key is
  // queued. The entries it passes over are gone (see the top of this file).
  std::string poll() {
    while (!queue_.empty()) {
      KeyEntry e = take();
      if (e.origin == KeyOrigin::Typed) return std::move(e.key);
      if (e.paste_end) {
        field_took_paste_ = false;
        continue;
      }
      if (e.key == "\r" || e.key == "\n") {
        drop_rest_of_paste();
        continue;
      }
      if (e.key.size() == 1 && static_cast<unsigned char>(e.key[0]) >= 0x20) {
        field_took_paste_ = true;
        return std::move(e.key);
      }
    }
    return {};
  }
  // The sheet's non-waiting read: the next entry as it was queued, past the rest of a paste
  // that a field reader took the beginning of.
  std::optional<KeyEntry> poll_entry() {
    if (field_took_paste_) drop_rest_of_paste();
    if (queue_.empty()) return std::nullopt;
    return take();
  }

  void clear() {
    queue_.clear();
    dropping_paste_ = false;
    field_took_paste_ = false;
  }
  std::size_t size() const { return queue_.size(); }

 private:
  KeyEntry take() {
    KeyEntry e = std::move(queue_.front());
    queue_.pop_front();
    return e;
  }
  // The keys of the paste up to its end; when its end has not come yet, its keys are dropped as
  // they come.
  void drop_rest_of_paste() {
    field_took_paste_ = false;
    while (!queue_.empty() && queue_.front().origin == KeyOrigin::Pasted) {
      const bool end = queue_.front().paste_end.has_value();
      queue_.pop_front();
      if (end) return;
    }
    dropping_paste_ = true;
  }

  std::deque<KeyEntry> queue_;
  bool dropping_paste_ = false;
  // A field reader has taken a key of the paste now at the front, not yet its end.
  bool field_took_paste_ = false;
};

}  // namespace weza::platform
