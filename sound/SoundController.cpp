#include "SoundController.h"

#include "FileNames.h"

namespace kv {

SoundController::SoundController(GameState& state, MediaPlayer& music, MediaPlayer& effects)
    : state_(state), music_(music), effects_(effects) {}

void SoundController::OpenMusic() {
  music_.SetFileName(std::string(files::kMusic));
  music_.Open();
}

void SoundController::StartMusic() {
  if (state_.SoundOn) music_.Play();
}

void SoundController::PlayEffect(const std::string& file) {
  effects_.SetFileName(file);
  effects_.Open();
  effects_.Play();
}

// Relies on music stopped by the switch never reporting Successful, so SoundOn is not looked at.
void SoundController::MediaPlayer1Notify(NotifyValue value) {
  if (value != NotifyValue::Successful) return;
  music_.Rewind();
  music_.Play();
}

void SoundController::SwitchSound() {
  if (state_.SoundOn) {
    state_.SoundOn = false;
    music_.Stop();
  } else {
    state_.SoundOn = true;
    music_.Play();
  }
}

void SoundController::ApplicationEvents1Minimize() {
  if (state_.SoundOn) music_.Pause();
}

void SoundController::ApplicationEvents1Restore() {
  if (state_.SoundOn) music_.Play();
}

}  // namespace kv
