#pragma once
#include <stdexcept>
#include <string>

namespace kv {

// A picture that cannot be decoded; what() is the decoder's own message.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kv
