#pragma once
// Records every MediaPlayer call in order, as readable lines.
#include <functional>
#include <string>
#include <vector>

#include "MediaPlayer.h"

namespace kv::testing {

class FakeMediaPlayer : public MediaPlayer {
 public:
  // Each call as one line: "SetFileName(vin.wav)", "Open", "Play", "Stop", "Pause", "Rewind".
  std::vector<std::string> calls;
  // When set, called before a call is recorded; a test throws from it to make that call fail.
  std::function<void(const std::string& call)> fail_on;

  void SetFileName(const std::string& name) override;
  const std::string& FileName() const override { return file_name_; }
  void Open() override;
  void Play() override;
  void Stop() override;
  void Pause() override;
  void Rewind() override;
  void SetOnNotify(NotifyHandler handler) override { on_notify_ = std::move(handler); }

  // Delivers a notification as the event loop would.
  void Notify(NotifyValue value);
  // The calls recorded since the last Take(), and forget them.
  std::vector<std::string> Take();

 private:
  void Record(std::string call);

  std::string file_name_;
  NotifyHandler on_notify_;
};

}  // namespace kv::testing
