#pragma once
// Hands out scripted draws and records what was asked.
#include <deque>
#include <stdexcept>
#include <vector>

#include "RandomSource.h"

namespace kv::testing {

class FakeRandom : public RandomSource {
 public:
  std::deque<std::int64_t> script;  // the next draws, used in order
  std::vector<std::int64_t> asked;  // the n of every draw
  bool seeded = false;

  void SeedFromClock() override { seeded = true; }
  std::int64_t Draw(std::int64_t n) override {
    asked.push_back(n);
    // A loop that keeps drawing the same refused number would hang the test instead of failing it.
    if (asked.size() > 10000) throw std::logic_error("too many draws");
    if (n <= 0) return 0;
    if (script.empty()) return 0;  // unscripted draws give the first value
    std::int64_t v = script.front();
    script.pop_front();
    if (v < 0 || v >= n) throw std::logic_error("scripted draw out of range");
    return v;
  }
};

}  // namespace kv::testing
