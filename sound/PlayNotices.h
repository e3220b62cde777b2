#pragma once
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>

#include "MediaPlayer.h"

namespace kv {

// How a player keeps its notification promises. Every play that asks for notification gets a
// number: the pending play is the one still owed its notification, the armed play the one whose
// natural end the audio side reports (a halt or replay disarms first, since the mixer reports
// those too, inside the call). Notices reach the handler only through the Qt event loop.
class PlayNotices {
 public:
  // Runs on the interface thread when the pending play reached its natural end; the player then
  // Tells how it counts.
  explicit PlayNotices(std::function<void()> on_natural_end) : on_natural_end_(std::move(on_natural_end)) {}

  void SetHandler(MediaPlayer::NotifyHandler handler) { handler_ = std::move(handler); }
  // A new play is pending (not yet armed).
  void Begin() { pending_ = ++last_play_; }
  // The pending play is dropped without a word (a silent output never tells).
  void Forget() { pending_ = 0; }
  void Arm() { armed_.store(pending_); }
  void Disarm() { armed_.store(0); }
  // Armed and not ended: playing or paused.
  bool Armed() const { return armed_.load() != 0; }
  // The pending play ended this way: told through the event loop.
  void End(NotifyValue value);
  // Tells the handler now; for the player's own event-loop calls.
  void Tell(NotifyValue value) {
    if (handler_) handler_(value);
  }
  // Audio side: records and hands over, nothing more.
  void AudioEnded();

 private:
  void Arrived(std::uint64_t play);

  std::function<void()> on_natural_end_;
  MediaPlayer::NotifyHandler handler_;
  std::uint64_t last_play_ = 0;
  std::uint64_t pending_ = 0;
  std::atomic<std::uint64_t> armed_{0};
  // Posted notices go through this object, so they die with the player.
  QObject mailbox_;
};

}  // namespace kv
