#include "FakeGameView.h"

#include "Cp1251.h"

namespace kv::testing {

const char* ControlName(ControlId c) {
  static const char* const kNames[] = {"Label1",  "Image3",  "Image4",  "Image5",  "Image6",  "Image7",
                                       "Image8",  "Image9",  "Image10", "Image11", "Image12", "Image13",
                                       "Image14", "Image15", "Image16", "Image17"};
  return kNames[static_cast<int>(c)];
}

void FakeGameView::Record(std::string call) {
  if (fail_on) fail_on(call);
  calls.push_back(std::move(call));
}

void FakeGameView::SetMainText(const std::string& t) { Record("SetMainText(" + Cp1251ToUtf8(t) + ")"); }
void FakeGameView::SetHeaderText(const std::string& t) { Record("SetHeaderText(" + Cp1251ToUtf8(t) + ")"); }
void FakeGameView::SetAnswerText(int k, const std::string& t) {
  Record("SetAnswerText(" + std::to_string(k) + ", " + Cp1251ToUtf8(t) + ")");
}
void FakeGameView::SetButtonPicture(ControlId b, const std::string& f) {
  Record(std::string("SetButtonPicture(") + ControlName(b) + ", " + f + ")");
}
void FakeGameView::MoveMarker(int dy) { Record("MoveMarker(" + std::to_string(dy) + ")"); }
void FakeGameView::SetMarkerTop(int y) { Record("SetMarkerTop(" + std::to_string(y) + ")"); }
void FakeGameView::RefreshControl(ControlId c) { Record(std::string("RefreshControl(") + ControlName(c) + ")"); }
void FakeGameView::Delay(int ms) { Record("Delay(" + std::to_string(ms) + ")"); }
void FakeGameView::PlayEffect(const std::string& f) { Record("PlayEffect(" + f + ")"); }
void FakeGameView::ShowPopup(const std::optional<std::string>& t) {
  Record(t ? "ShowPopup(" + Cp1251ToUtf8(*t) + ")" : std::string("ShowPopup()"));
}

std::vector<std::string> FakeGameView::Take() {
  std::vector<std::string> out;
  out.swap(calls);
  return out;
}

}  // namespace kv::testing
