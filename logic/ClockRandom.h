#pragma once
#include <random>

#include "RandomSource.h"

namespace kv {

class ClockRandom : public RandomSource {
 public:
  void SeedFromClock() override;
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  std::int64_t Draw(std::int64_t n) override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace kv
