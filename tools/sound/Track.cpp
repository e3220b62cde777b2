#include "Track.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace kv {

Track::Track(double seconds, bool loop, int rate)
    : samples_(static_cast<std::size_t>(std::llround(seconds * rate)), 0.0), loop_(loop), rate_(rate) {}

void Track::Normalize(double peak) {
  if (samples_.empty()) return;
  const double mean = std::accumulate(samples_.begin(), samples_.end(), 0.0) / samples_.size();
  double top = 0.0;
  for (double& x : samples_) {
    x -= mean;
    top = std::max(top, std::abs(x));
  }
  if (top == 0.0) return;
  for (double& x : samples_) x *= peak / top;
}

void Track::StartAtQuietCrossing(double seconds) {
  const std::size_t n = samples_.size();
  if (!loop_ || n < 2) return;
  const auto span = std::min(n - 1, static_cast<std::size_t>(seconds * rate_));
  std::size_t best = 0;
  double best_level = std::abs(samples_[0]) + std::abs(samples_[n - 1]);
  for (std::size_t at = n - span; at < n; ++at) {
    const double before = samples_[at - 1], after = samples_[at];
    if ((before < 0) == (after < 0)) continue;  // not a crossing
    const double level = std::abs(before) + std::abs(after);
    if (level < best_level) {
      best_level = level;
      best = at;
    }
  }
  std::rotate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(best), samples_.end());
}

void Track::FadeOutEnd(double seconds) {
  const auto n = std::min(samples_.size(), static_cast<std::size_t>(seconds * rate_));
  for (std::size_t i = 0; i < n; ++i) {
    const double left = static_cast<double>(i) / n;  // 0 at the very end, 1 where the fade begins
    samples_[samples_.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * left);
  }
}

}  // namespace kv
