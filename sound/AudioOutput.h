#pragma once
#include <array>
#include <atomic>
#include <string>

namespace kv {

// The sound system of the whole program: SDL audio (never video, never SDL's signal handlers)
// and the mixer, started in the constructor and shut down in the destructor. When no audio
// output exists the program goes on silent: the constructor says so once on standard error and
// Audible() is false. Only one may exist at a time, since SDL and the mixer are process-wide;
// players take it by reference and must be destroyed before it.
class AudioOutput {
 public:
  // Told on the audio thread, or on the calling thread inside a halt or play, that the sound on
  // its channel finished. Must only record that and return: the mixer must not be called.
  class ChannelListener {
   public:
    virtual void ChannelFinished() = 0;

   protected:
    ~ChannelListener() = default;
  };

  static constexpr int kChannels = 8;

  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool Audible() const { return audible_; }
  // Why the program is silent; empty when audible.
  const std::string& SilentReason() const { return silent_reason_; }

  // A mixer channel of the listener's own, or -1 when silent or when all are taken.
  int AcquireChannel(ChannelListener& listener);
  // Forgets the listener; the channel must be halted already.
  void ReleaseChannel(int channel);

 private:
  static void OnChannelFinished(int channel);

  bool audible_ = false;
  std::string silent_reason_;
  std::array<std::atomic<ChannelListener*>, kChannels> listeners_{};
  // The mixer's finished callback carries no user data: this is how it finds us.
  static std::atomic<AudioOutput*> current_;
};

}  // namespace kv
