#include "PlayNotices.h"

namespace kv {

void PlayNotices::End(NotifyValue value) {
  if (pending_ == 0) return;
  pending_ = 0;
  QMetaObject::invokeMethod(&mailbox_, [this, value] { Tell(value); }, Qt::QueuedConnection);
}

void PlayNotices::AudioEnded() {
  const std::uint64_t play = armed_.exchange(0);
  if (play == 0) return;
  QMetaObject::invokeMethod(&mailbox_, [this, play] { Arrived(play); }, Qt::QueuedConnection);
}

void PlayNotices::Arrived(std::uint64_t play) {
  if (play != pending_) return;  // that play was stopped or replaced since, and told so
  pending_ = 0;
  on_natural_end_();
}

}  // namespace kv
