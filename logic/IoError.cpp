#include "IoError.h"

#include <cerrno>
#include <cstring>

namespace kv {

std::string ReasonForErrno(int err) {
  switch (err) {
    case ENOENT:
      return "File not found";
    case EACCES:
    case EPERM:
      return "Access denied";
    case ENOSPC:
      return "Disk full";
    default:
      return std::strerror(err);
  }
}

}  // namespace kv
