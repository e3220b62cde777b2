#include "FakeMediaPlayer.h"

#include <utility>

namespace kv::testing {

void FakeMediaPlayer::SetFileName(const std::string& name) {
  Record("SetFileName(" + name + ")");
  file_name_ = name;
}

void FakeMediaPlayer::Open() { Record("Open"); }
void FakeMediaPlayer::Play() { Record("Play"); }
void FakeMediaPlayer::Stop() { Record("Stop"); }
void FakeMediaPlayer::Pause() { Record("Pause"); }
void FakeMediaPlayer::Rewind() { Record("Rewind"); }

void FakeMediaPlayer::Notify(NotifyValue value) {
  if (on_notify_) on_notify_(value);
}

std::vector<std::string> FakeMediaPlayer::Take() { return std::exchange(calls, {}); }

void FakeMediaPlayer::Record(std::string call) {
  if (fail_on) fail_on(call);
  calls.push_back(std::move(call));
}

}  // namespace kv::testing
