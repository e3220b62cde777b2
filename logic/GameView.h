#pragma once
// Everything the logic shows or sounds goes through here; the order of calls is part of the
// behaviour, since what the player sees during a Delay is what was refreshed before it.
#include <optional>
#include <string>

#include "ControlId.h"

namespace kv {

class GameView {
 public:
  virtual ~GameView() = default;
  // Texts are Windows-1251 bytes.
  virtual void SetMainText(const std::string& text) = 0;
  virtual void SetHeaderText(const std::string& text) = 0;
  virtual void SetAnswerText(int k, const std::string& text) = 0;
  // file is a picture name such as "images\\vara2.jpg"; throws when it cannot be loaded.
  virtual void SetButtonPicture(ControlId button, const std::string& file) = 0;
  virtual void MoveMarker(int dy) = 0;
  virtual void SetMarkerTop(int y) = 0;
  // Paints that control on the screen now; other changes wait for the handler's end.
  virtual void RefreshControl(ControlId control) = 0;
  virtual void Delay(int ms) = 0;
  // Starts the effect and returns; throws when the sound cannot be opened.
  virtual void PlayEffect(const std::string& file) = 0;
  // Shows and focuses the popup, then sets its text when one is given; returns at once.
  virtual void ShowPopup(const std::optional<std::string>& text) = 0;
};

}  // namespace kv
