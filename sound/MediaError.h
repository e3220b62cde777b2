#pragma once
#include <string>

#include "IoError.h"

namespace kv {

// A sound file that the sound system could not open: what() reads "<file>: <reason>", the
// reason being the sound system's own text.
class MediaError : public IoError {
 public:
  using IoError::IoError;
};

}  // namespace kv
