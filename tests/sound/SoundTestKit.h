#pragma once
// What the sound tests share: a scratch folder, tones written as WAV files, bounded waits.
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "MediaPlayer.h"

namespace kv {

// Names in failure messages instead of raw bytes.
inline void PrintTo(NotifyValue v, std::ostream* os) {
  static constexpr const char* kNames[] = {"Successful", "Superseded", "Aborted", "Failure"};
  *os << kNames[static_cast<int>(v)];
}

}  // namespace kv

namespace kv::testing {

// A fresh folder, the working directory while it lives; removed afterwards.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

inline constexpr int kToneRate = 44100;

// A mono 16-bit sine tone of the given length, with 5 ms soft edges.
void WriteTone(const std::string& file, double hz, double seconds, double amplitude = 0.3);
// The number of frames WriteTone writes for that length.
long long ToneFrames(double seconds);

// Runs the event loop until done() or the timeout; returns done().
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
// Runs the event loop for that long.
void RunEventsFor(std::chrono::milliseconds time);

}  // namespace kv::testing
