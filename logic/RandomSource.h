#pragma once
#include <cstdint>

namespace kv {

// The game's one random generator.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void SeedFromClock() = 0;
  // A uniform whole number from 0 to n - 1; 0 when n is 0 or less.
  virtual std::int64_t Draw(std::int64_t n) = 0;
};

}  // namespace kv
