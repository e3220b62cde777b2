#pragma once
// Records every GameView call with its arguments, in order, as readable lines.
#include <functional>
#include <string>
#include <vector>

#include "GameView.h"

namespace kv::testing {

class FakeGameView : public GameView {
 public:
  // Each call as one line, texts converted to UTF-8, e.g. "SetAnswerText(2, Лион)".
  std::vector<std::string> calls;
  // When set, called before a call is recorded; a test throws from it to make that call fail.
  std::function<void(const std::string& call)> fail_on;

  void SetMainText(const std::string& text) override;
  void SetHeaderText(const std::string& text) override;
  void SetAnswerText(int k, const std::string& text) override;
  void SetButtonPicture(ControlId button, const std::string& file) override;
  void MoveMarker(int dy) override;
  void SetMarkerTop(int y) override;
  void RefreshControl(ControlId control) override;
  void Delay(int ms) override;
  void PlayEffect(const std::string& file) override;
  void ShowPopup(const std::optional<std::string>& text) override;

  // The calls recorded since the last Take(), and forget them.
  std::vector<std::string> Take();

 private:
  void Record(std::string call);
};

const char* ControlName(ControlId c);

}  // namespace kv::testing
