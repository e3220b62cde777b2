#include "DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "IoError.h"

namespace kv {

std::string SizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kKiB = 1024;
  constexpr std::uint64_t kMiB = 1024 * kKiB;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + " bytes";
}

DataFile DataFile::Open(const std::string& name, std::uint64_t max_bytes) {
  // O_NONBLOCK: opening a FIFO for reading returns at once instead of waiting for a writer,
  // and the fstat below then refuses it. Reads of a regular file never block anyway.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) throw IoError(name, ReasonForErrno(errno));
  DataFile file(fd, 0);
  struct stat st;
  if (::fstat(fd, &st) != 0) throw IoError(name, ReasonForErrno(errno));
  if (S_ISDIR(st.st_mode)) throw IoError(name, ReasonForErrno(EISDIR));
  if (!S_ISREG(st.st_mode)) throw IoError(name, "not a regular file");
  file.size_ = static_cast<std::uint64_t>(st.st_size);
  if (file.size_ > max_bytes) throw IoError(name, "larger than " + SizeText(max_bytes));
  return file;
}

DataFile& DataFile::operator=(DataFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    size_ = other.size_;
    other.fd_ = -1;
  }
  return *this;
}

DataFile::~DataFile() {
  if (fd_ >= 0) ::close(fd_);
}

int DataFile::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

}  // namespace kv
