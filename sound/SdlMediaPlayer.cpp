#include "SdlMediaPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "MediaError.h"

namespace kv {

SdlMediaPlayer::SdlMediaPlayer(AudioOutput& output) : output_(output) {
  channel_ = output_.AcquireChannel(*this);
}

SdlMediaPlayer::~SdlMediaPlayer() {
  Close();  // after the halt no callback of ours is running or will run
  output_.ReleaseChannel(channel_);
}

void SdlMediaPlayer::Open() {
  Close();
  std::FILE* file = std::fopen(file_name_.c_str(), "rb");
  if (file == nullptr) throw MediaError(file_name_, ReasonForErrno(errno));
  struct stat info {};
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    throw MediaError(file_name_, ReasonForErrno(EISDIR));
  }
  SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
  if (rw == nullptr) {
    std::fclose(file);
    throw MediaError(file_name_, SDL_GetError());
  }
  if (output_.Audible() && channel_ >= 0) {
    chunk_ = Mix_LoadWAV_RW(rw, 1);
    if (chunk_ == nullptr) throw MediaError(file_name_, Mix_GetError());
  } else {
    // Nothing to play on, but a broken file must still be told.
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &format, &data, &length) == nullptr) {
      throw MediaError(file_name_, SDL_GetError());
    }
    SDL_FreeWAV(data);
  }
  state_ = State::Stopped;
}

void SdlMediaPlayer::Close() {
  if (state_ == State::Closed) return;
  Halt();
  EndPending(NotifyValue::Aborted);
  if (chunk_ != nullptr) {
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }
  state_ = State::Closed;
}

void SdlMediaPlayer::Play() {
  switch (state_) {
    case State::Closed:
      return;
    case State::Playing:
      // Still sounding: it plays on and its end is reported as before.
      if (chunk_ == nullptr || Mix_Playing(channel_)) return;
      break;  // its end was reached and is on its way: this is a new play from the start
    case State::Paused:
      if (chunk_ == nullptr || Mix_Playing(channel_)) {
        if (chunk_ != nullptr) Mix_Resume(channel_);  // from the paused point
        state_ = State::Playing;
        return;
      }
      break;  // it had ended just before the pause: start over
    case State::Stopped:
      break;
  }
  StartFromBeginning();
}

// Chunks cannot seek: stopped or at the end, a play always begins at the start of the file.
void SdlMediaPlayer::StartFromBeginning() {
  state_ = State::Playing;
  if (chunk_ == nullptr) return;  // silent
  Halt();
  EndPending(NotifyValue::Superseded);
  pending_ = ++last_play_;
  // Armed before the play starts and after the halt above, so the halt's callback reports
  // nothing and even the shortest sound's end is reported. The channel is idle here, so the
  // play itself sends no callback.
  armed_.store(pending_);
  if (Mix_PlayChannel(channel_, chunk_, 0) < 0) {
    armed_.store(0);
    state_ = State::Stopped;
    EndPending(NotifyValue::Failure);
  }
}

// Stop leaves the position at the start of the file: a halted chunk cannot be resumed, so
// switching the music on again begins it anew.
void SdlMediaPlayer::Stop() {
  if (state_ == State::Closed) return;
  Halt();
  EndPending(NotifyValue::Aborted);
  state_ = State::Stopped;
}

void SdlMediaPlayer::Rewind() { Stop(); }

void SdlMediaPlayer::Pause() {
  if (state_ == State::Playing) {
    if (chunk_ != nullptr) Mix_Pause(channel_);
    state_ = State::Paused;
  } else if (state_ == State::Paused) {
    Play();
  }
}

void SdlMediaPlayer::Halt() {
  armed_.store(0);
  if (chunk_ != nullptr) Mix_HaltChannel(channel_);
}

void SdlMediaPlayer::EndPending(NotifyValue value) {
  if (pending_ == 0) return;
  pending_ = 0;
  Post(value);
}

void SdlMediaPlayer::Post(NotifyValue value) {
  QMetaObject::invokeMethod(
      &mailbox_, [this, value] { if (on_notify_) on_notify_(value); }, Qt::QueuedConnection);
}

// Audio side: record and hand over, nothing more. A halt or replay of our own has disarmed first.
void SdlMediaPlayer::ChannelFinished() {
  const std::uint64_t play = armed_.exchange(0);
  if (play == 0) return;
  QMetaObject::invokeMethod(&mailbox_, [this, play] { NaturalEnd(play); }, Qt::QueuedConnection);
}

void SdlMediaPlayer::NaturalEnd(std::uint64_t play) {
  if (play != pending_) return;  // that play was stopped or replaced since, and told so
  pending_ = 0;
  if (state_ == State::Paused) {
    // The end came just before a pause: the play does not count as done, and the next Play
    // starts over.
    if (on_notify_) on_notify_(NotifyValue::Aborted);
    return;
  }
  state_ = State::Stopped;  // at the end; the next Play starts at the beginning
  if (on_notify_) on_notify_(NotifyValue::Successful);
}

}  // namespace kv
