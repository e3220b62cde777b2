#include "LineMarks.h"

#include <algorithm>

namespace kv {

void LineMarks::Reset(std::int64_t first_line, std::uint64_t offset) {
  marks_.clear();
  marks_.reserve(kMaxMarks);
  spacing_ = 1;
  marks_.push_back({first_line, offset});
  next_line_ = first_line + 1;
}

void LineMarks::Add(std::int64_t line, std::uint64_t offset) {
  marks_.push_back({line, offset});
  if (marks_.size() == kMaxMarks) {
    // Keep marks 0, 2, 4, ...: they are spaced twice as far apart.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < marks_.size(); i += 2) marks_[kept++] = marks_[i];
    marks_.resize(kept);
    spacing_ *= 2;
  }
  next_line_ = marks_.back().line + spacing_;
}

LineMarks::Mark LineMarks::Before(std::int64_t line) const {
  auto after = std::upper_bound(marks_.begin(), marks_.end(), line,
                                [](std::int64_t l, const Mark& m) { return l < m.line; });
  return after == marks_.begin() ? marks_.front() : *(after - 1);
}

}  // namespace kv
