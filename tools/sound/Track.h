#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

#include "WavFile.h"

namespace kv {

// A mono signal being put together note by note, times in seconds. A loop track wraps whatever
// runs past its end back to its start, so the last sample leads into the first as smoothly as
// any two neighbours inside it.
class Track {
 public:
  Track(double seconds, bool loop, int rate = kSynthRate);

  // Adds voice(t) for 0 <= t < duration, the note starting at start.
  template <class Voice>
  void Add(double start, double duration, Voice&& voice) {
    const auto first = static_cast<long long>(std::llround(start * rate_));
    const auto count = static_cast<long long>(std::llround(duration * rate_));
    const auto size = static_cast<long long>(samples_.size());
    for (long long i = 0; i < count; ++i) {
      long long at = first + i;
      if (loop_) {
        at %= size;
        if (at < 0) at += size;
      } else if (at < 0 || at >= size) {
        continue;
      }
      samples_[static_cast<std::size_t>(at)] += voice(static_cast<double>(i) / rate_);
    }
  }

  // Removes any DC offset (a loop stays a loop), then scales so the highest peak is peak.
  void Normalize(double peak);
  // Loops only: turns the loop so that it starts at the quietest zero crossing within the
  // last seconds before its start. The player restarts the music after a short gap, and a loop
  // that leaves off and begins near zero does not click there either.
  void StartAtQuietCrossing(double seconds);
  // Fades the last seconds out (one-shot sounds end at exact silence).
  void FadeOutEnd(double seconds);

  const std::vector<double>& samples() const { return samples_; }
  int rate() const { return rate_; }

 private:
  std::vector<double> samples_;
  bool loop_;
  int rate_;
};

}  // namespace kv
