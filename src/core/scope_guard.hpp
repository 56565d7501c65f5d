// Clean-up for a scope that an exception leaves: what a failed operation gives back (the screen,
// the file state) is written once, beside the operation, instead of in a catch that rethrows.
#pragma once

#include <exception>
#include <utility>

namespace weza {

// Runs undo when the scope is left by an exception, and only then: a scope that ends normally,
// even while an earlier exception unwinds the stack around it (a destructor's scope), keeps what
// it did. undo must not throw, since it runs during the unwinding.
//
//   {
//     const ScopeFail give_back{[&] { view.back_to_sheet(); }};
//     items = decode(read(name));
//   }
template <class Undo>
class [[nodiscard]] ScopeFail {
 public:
  explicit ScopeFail(Undo undo)
      : undo_(std::move(undo)), exceptions_at_start_(std::uncaught_exceptions()) {}
  ~ScopeFail() {
    if (std::uncaught_exceptions() > exceptions_at_start_) undo_();
  }
  ScopeFail(const ScopeFail&) = delete;
  ScopeFail& operator=(const ScopeFail&) = delete;

 private:
  Undo undo_;
  int exceptions_at_start_;
};

}  // namespace weza
