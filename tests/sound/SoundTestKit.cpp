#include "SoundTestKit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

#include "WavFile.h"

namespace kv::testing {

ScratchDir::ScratchDir() : previous_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kv-sound-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  dir_ = pattern;
  std::filesystem::current_path(dir_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

long long ToneFrames(double seconds) { return std::llround(seconds * kToneRate); }

void WriteTone(const std::string& file, double hz, double seconds, double amplitude) {
  const long long frames = ToneFrames(seconds);
  const double edge = 0.005 * kToneRate;
  std::vector<double> signal(static_cast<std::size_t>(frames));
  for (long long i = 0; i < frames; ++i) {
    const double fade = std::min({1.0, i / edge, (frames - 1 - i) / edge});
    signal[i] = amplitude * fade * std::sin(2 * std::numbers::pi * hz * i / kToneRate);
  }
  WriteBytes(file, EncodeWav(ToPcm16(signal, kToneRate)));
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void RunEventsFor(std::chrono::milliseconds time) {
  WaitUntil([] { return false; }, time);
}

}  // namespace kv::testing
