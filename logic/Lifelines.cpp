#include "Lifelines.h"

#include "FileNames.h"
#include "Texts.h"

namespace kv {
namespace {

bool IsAnswer(std::int32_t k) { return k >= 1 && k <= 4; }

}  // namespace

void Lifelines::UseFiftyFifty() {
  state_.FiftyDrawn = 0;
  state_.FiftyRemoved = 0;
  if (state_.FiftyAvailable && state_.GameActive) {
    int removed = 0;
    while (removed < 2) {
      state_.FiftyDrawn = static_cast<std::int32_t>(random_.Draw(4)) + 1;
      if (state_.FiftyDrawn == state_.CorrectAnswer || state_.FiftyDrawn == state_.FiftyRemoved) continue;
      view_.SetAnswerText(state_.FiftyDrawn, "");
      state_.FiftyRemoved = state_.FiftyDrawn;
      ++removed;
    }
  }
  state_.FiftyAvailable = false;
}

void Lifelines::CallSpecialist() {
  if (state_.PhoneAvailable && state_.GameActive) {
    std::optional<std::string> text;
    if (random_.Draw(5) == 4)
      text = std::string(texts::kSpecialistDoesNotKnow);
    else if (IsAnswer(state_.CorrectAnswer))
      text = std::string(texts::kSpecialistNames[state_.CorrectAnswer - 1]);
    view_.ShowPopup(text);
  }
  state_.PhoneAvailable = false;
  view_.SetButtonPicture(ControlId::Image11, std::string(files::PicturesOf(ControlId::Image11).release));
}

void Lifelines::AskOutsideHelp() {
  if (state_.AudienceAvailable && state_.GameActive) {
    std::array<std::int64_t, 4> shares{};
    shares[0] = 40 + random_.Draw(30);
    shares[1] = random_.Draw(100 - shares[0]);
    shares[2] = random_.Draw(100 - shares[0] - shares[1]);
    shares[3] = 100 - shares[0] - shares[1] - shares[2];
    if (IsAnswer(state_.CorrectAnswer)) {
      std::swap(shares[0], shares[state_.CorrectAnswer - 1]);
      std::string text(texts::kVotePrefix);
      for (int i = 0; i < 4; ++i) {
        if (i > 0) text.append(texts::kVoteBetween[i - 1]);
        text.append(std::to_string(shares[i]));
      }
      text.append(texts::kVoteEnd);
      view_.ShowPopup(text);
    } else {
      view_.ShowPopup(std::nullopt);
    }
  }
  state_.AudienceAvailable = false;
  view_.SetButtonPicture(ControlId::Image12, std::string(files::PicturesOf(ControlId::Image12).release));
}

}  // namespace kv
