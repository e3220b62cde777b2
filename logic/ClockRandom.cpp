#include "ClockRandom.h"

#include <chrono>

namespace kv {

void ClockRandom::SeedFromClock() {
  engine_.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

std::int64_t ClockRandom::Draw(std::int64_t n) {
  if (n <= 0) return 0;
  std::uniform_int_distribution<std::int64_t> d(0, n - 1);
  return d(engine_);
}

}  // namespace kv
