// The keyboard queue of the virtual PC: key texts (one CP437 character, or 0 and a scan code),
// filled by the front, read without waiting by the program.
#pragma once

#include <deque>
#include <string>

namespace weza::platform {

class Keyboard {
 public:
  void push(std::string key) {
    if (!key.empty()) queue_.push_back(std::move(key));
  }
  bool available() const { return !queue_.empty(); }
  // Non-waiting read: the next key text, or an empty text when none is queued.
  std::string poll() {
    if (queue_.empty()) return {};
    std::string k = std::move(queue_.front());
    queue_.pop_front();
    return k;
  }
  void clear() { queue_.clear(); }
  std::size_t size() const { return queue_.size(); }

 private:
  std::deque<std::string> queue_;
};

// Extended key text: 0 followed by the scan code.
inline std::string extended_key(int scan) {
  return std::string{'\0', static_cast<char>(scan)};
}

}  // namespace weza::platform
