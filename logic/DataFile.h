#pragma once
// Opening a file the game reads, so that whatever sits under its name cannot hang or swamp the
// program: a named pipe would block open() and read() forever, a device such as /dev/zero never
// ends. Only a regular file is read, and where a cap is given, one no larger than the cap.
#include <cstdint>
#include <string>

namespace kv {

inline constexpr std::uint64_t kNoSizeCap = UINT64_MAX;

class DataFile {
 public:
  // Opens name for reading without waiting on it. Throws IoError naming the file:
  // "File not found", "Access denied", "Is a directory", "not a regular file",
  // "larger than <cap>" (the cap in MiB, KiB or bytes, whichever is whole).
  static DataFile Open(const std::string& name, std::uint64_t max_bytes = kNoSizeCap);

  DataFile(DataFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
  DataFile& operator=(DataFile&& other) noexcept;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;
  ~DataFile();

  int fd() const { return fd_; }
  // The size when it was opened.
  std::uint64_t size() const { return size_; }
  // Hands the descriptor over (to fdopen, say); this object then closes nothing.
  int Release();

 private:
  DataFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

  int fd_ = -1;
  std::uint64_t size_ = 0;
};

// "16 MiB", "64 KiB" or "1000 bytes": the cap as the error texts say it.
std::string SizeText(std::uint64_t bytes);

}  // namespace kv
