#pragma once
#include <QObject>
#include <atomic>
#include <cstdint>
#include <string>

#include "AudioOutput.h"
#include "MediaPlayer.h"

struct Mix_Chunk;

namespace kv {

// A media player on one mixer channel of its own; several sound at the same time. The whole
// file is loaded at Open. Stop and Rewind leave it at the start of the file (a mixer chunk cannot
// seek), so the music switched back on begins anew; only Pause keeps the place. A silent
// AudioOutput still opens and checks files, plays nothing and never notifies.
class SdlMediaPlayer : public MediaPlayer, private AudioOutput::ChannelListener {
 public:
  explicit SdlMediaPlayer(AudioOutput& output);
  ~SdlMediaPlayer() override;
  SdlMediaPlayer(const SdlMediaPlayer&) = delete;
  SdlMediaPlayer& operator=(const SdlMediaPlayer&) = delete;

  void SetFileName(const std::string& name) override { file_name_ = name; }
  const std::string& FileName() const override { return file_name_; }
  void Open() override;
  void Play() override;
  void Stop() override;
  void Pause() override;
  void Rewind() override;
  void SetOnNotify(NotifyHandler handler) override { on_notify_ = std::move(handler); }

  bool IsOpen() const { return state_ != State::Closed; }
  // The mixer channel, -1 when silent.
  int Channel() const { return channel_; }

 private:
  enum class State { Closed, Stopped, Playing, Paused };

  void Close();
  void Halt();
  void StartFromBeginning();
  void EndPending(NotifyValue value);
  void Post(NotifyValue value);
  void ChannelFinished() override;  // audio side
  void NaturalEnd(std::uint64_t play);  // interface side

  AudioOutput& output_;
  int channel_ = -1;
  std::string file_name_;
  NotifyHandler on_notify_;
  Mix_Chunk* chunk_ = nullptr;
  State state_ = State::Closed;
  // Every play that asked for notification gets a number; pending_ is the one still owed its
  // notification, armed_ the one whose natural end the audio side reports (0: report nothing).
  std::uint64_t last_play_ = 0;
  std::uint64_t pending_ = 0;
  std::atomic<std::uint64_t> armed_{0};
  // Posted notifications go through this object, so they die with the player.
  QObject mailbox_;
};

}  // namespace kv
