#pragma once
// Several failures of one operation, in the order they happened. An answer whose sound and
// picture both fail has two things to tell the player; neither may be lost to the other.
#include <exception>
#include <string>
#include <vector>

namespace kv {

class FailureList : public std::exception {
 public:
  explicit FailureList(std::vector<std::exception_ptr> failures) : failures_(std::move(failures)) {
    for (const auto& f : failures_) {
      if (!text_.empty()) text_ += '\n';
      text_ += TextOf(f);
    }
  }
  const std::vector<std::exception_ptr>& failures() const { return failures_; }
  // Every failure's text, one a line.
  const char* what() const noexcept override { return text_.c_str(); }

  static std::string TextOf(const std::exception_ptr& failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "Unknown error";
    }
  }

  // Nothing when the list is empty, the failure itself when there is one, else the list.
  static void ThrowIfAny(std::vector<std::exception_ptr> failures) {
    if (failures.empty()) return;
    if (failures.size() == 1) std::rethrow_exception(failures.front());
    throw FailureList(std::move(failures));
  }

 private:
  std::vector<std::exception_ptr> failures_;
  std::string text_;
};

}  // namespace kv
