#pragma once
#include <string>

#include "GameState.h"
#include "MediaPlayer.h"

namespace kv {

// The music and effect handlers of the main window, over its two players: music (MediaPlayer1)
// and effects (MediaPlayer2). The window forwards its events here and the music player's notify
// handler to MediaPlayer1Notify.
class SoundController {
 public:
  SoundController(GameState& state, MediaPlayer& music, MediaPlayer& effects);

  // At window creation: opens the music. Throws MediaError when it cannot be opened.
  void OpenMusic();
  // When the window is shown: the music starts if sound is on.
  void StartMusic();
  // Opens the effect anew and starts it; a new effect cuts off the one still sounding. Throws
  // MediaError when it cannot be opened. Does not look at SoundOn: the caller does.
  void PlayEffect(const std::string& file);
  // The music loop: only a play that reached the end starts it again from the start.
  void MediaPlayer1Notify(NotifyValue value);
  // The switch's release, after its picture was shown: flips SoundOn and stops or plays the music.
  void SwitchSound();
  // The whole program minimised / restored: pauses / resumes the music while sound is on.
  void ApplicationEvents1Minimize();
  void ApplicationEvents1Restore();

 private:
  GameState& state_;
  MediaPlayer& music_;
  MediaPlayer& effects_;
};

}  // namespace kv
