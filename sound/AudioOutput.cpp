#include "AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <stdexcept>

namespace kv {

namespace {
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: effects start without a noticeable lag
constexpr const char* kSilentNotice = "Квизарий 2.1: звук недоступен, игра идёт без звука: ";
}  // namespace

std::atomic<AudioOutput*> AudioOutput::current_{nullptr};

AudioOutput::AudioOutput() {
  AudioOutput* none = nullptr;
  if (!current_.compare_exchange_strong(none, this)) {
    throw std::logic_error("AudioOutput: one sound system at a time");
  }
  // SDL would otherwise swallow Ctrl+C and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    silent_reason_ = SDL_GetError();
  } else if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    silent_reason_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(&AudioOutput::OnChannelFinished);
    audible_ = true;
  }
  if (!audible_) {
    if (silent_reason_.empty()) silent_reason_ = "no audio output";
    std::cerr << kSilentNotice << silent_reason_ << std::endl;
  }
}

AudioOutput::~AudioOutput() {
  if (audible_) {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SDL_Quit();
  current_.store(nullptr);
}

int AudioOutput::AcquireChannel(ChannelListener& listener) {
  if (!audible_) return -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    ChannelListener* none = nullptr;
    if (listeners_[ch].compare_exchange_strong(none, &listener)) return ch;
  }
  return -1;
}

void AudioOutput::ReleaseChannel(int channel) {
  if (channel >= 0 && channel < kChannels) listeners_[channel].store(nullptr);
}

// Runs on the audio thread after a natural end, or inside Mix_HaltChannel / Mix_PlayChannel on
// the caller's thread, always with the mixer's lock held.
void AudioOutput::OnChannelFinished(int channel) {
  AudioOutput* self = current_.load();
  if (self == nullptr || channel < 0 || channel >= kChannels) return;
  if (ChannelListener* listener = self->listeners_[channel].load()) listener->ChannelFinished();
}

}  // namespace kv
