#pragma once
// Where some lines of a file start, kept while the file is counted, so that afterwards any line
// can be reached by a seek and a short skip instead of a second pass over the whole file. At
// most kMaxMarks are kept: when they run out, every other one is dropped and the spacing
// doubles, so a bank of any size costs the same few kilobytes.
#include <cstdint>
#include <vector>

namespace kv {

class LineMarks {
 public:
  static constexpr std::size_t kMaxMarks = 4096;

  struct Mark {
    std::int64_t line;     // lines before it in the file, so the first line is 0
    std::uint64_t offset;  // its first byte in the file
  };

  // Starts over with line first_line at offset.
  void Reset(std::int64_t first_line, std::uint64_t offset);
  // The next line whose start is wanted; Add takes exactly that line.
  std::int64_t next_line() const { return next_line_; }
  void Add(std::int64_t line, std::uint64_t offset);
  // The last mark at or before line; line is not before the first mark.
  Mark Before(std::int64_t line) const;
  std::int64_t spacing() const { return spacing_; }

 private:
  std::vector<Mark> marks_;
  std::int64_t spacing_ = 1;
  std::int64_t next_line_ = 0;
};

}  // namespace kv
