#pragma once
#include <stdexcept>
#include <string>

namespace kv {

// A failed step on a file: what() reads "<file>: <reason>", the text the error box shows.
class IoError : public std::runtime_error {
 public:
  IoError(std::string file, std::string reason)
      : std::runtime_error(file + ": " + reason), file_(std::move(file)), reason_(std::move(reason)) {}
  const std::string& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  std::string reason_;
};

// The reason texts for the usual system errors, so that every layer words them alike.
std::string ReasonForErrno(int err);

}  // namespace kv
