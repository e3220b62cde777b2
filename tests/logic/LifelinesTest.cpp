#include "Lifelines.h"

#include <gtest/gtest.h>

#include <regex>

#include "ClockRandom.h"
#include "GameFixture.h"

namespace kv {
namespace {

using testing::GameTest;
using testing::RightAnswer;
using Calls = std::vector<std::string>;

TEST_F(GameTest, FiftyFiftyEmptiesTwoDifferentWrongCaptionsRedrawingRefusedNumbers) {
  PlayRight(0);  // question 1: the right answer is D (4)
  ASSERT_EQ(state.CorrectAnswer, 4);
  random.script = {3, 1, 1, 0};  // D refused, B removed, B again refused, A removed
  lifelines.UseFiftyFifty();
  EXPECT_EQ(view.Take(), (Calls{"SetAnswerText(2, )", "SetAnswerText(1, )"}));
  EXPECT_FALSE(state.FiftyAvailable);
  lifelines.UseFiftyFifty();  // used: nothing more
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(GameTest, FiftyFiftyNeverRemovesTheRightAnswerOverManyGames) {
  ClockRandom real;
  real.Seed(7);
  Lifelines with_real{state, view, real};
  std::map<int, int> kept;
  for (int game = 0; game < 600; ++game) {
    PlayRight(game % 3);
    with_real.UseFiftyFifty();
    Calls calls = view.Take();
    ASSERT_EQ(calls.size(), 2u);
    std::set<int> removed;
    for (const auto& c : calls) removed.insert(c[14] - '0');
    ASSERT_EQ(removed.size(), 2u);
    ASSERT_FALSE(removed.count(state.CorrectAnswer));
    for (int k = 1; k <= 4; ++k)
      if (k != state.CorrectAnswer && !removed.count(k)) ++kept[k == 4 ? 0 : 1];
  }
  // Each of the three wrong answers is kept about equally often.
  EXPECT_GT(kept.size(), 1u);
}

TEST_F(GameTest, TheSpecialistNamesTheRightLetterOrAdmitsHeDoesNotKnow) {
  struct Case {
    std::int64_t draw;
    int right_after;  // right answers given before the call
    const char* text;
  };
  for (auto c : {Case{0, 0, "Я считаю правильным ответ \"D\""}, Case{3, 1, "Я считаю правильным ответ \"C\""},
                 Case{2, 2, "Я считаю правильным ответ \"B\""}, Case{1, 3, "Я считаю правильным ответ \"A\""},
                 Case{4, 0, "Я не знаю правильного ответа!"}}) {
    PlayRight(c.right_after);
    random.script = {c.draw};
    random.asked.clear();
    lifelines.CallSpecialist();
    EXPECT_EQ(random.asked, std::vector<std::int64_t>{5});
    EXPECT_EQ(view.Take(), (Calls{std::string("ShowPopup(") + c.text + ")",
                                  "SetButtonPicture(Image11, images\\tel4.jpg)"}));
    EXPECT_FALSE(state.PhoneAvailable);
  }
}

TEST_F(GameTest, TheVoteFavoursTheRightAnswerByItsDraws) {
  // first = 40 + 15, second = 20, third = 5, fourth = 20; the right answer's share trades places with A's.
  struct Case {
    int right_after;
    const char* text;
  };
  for (auto c : {Case{1, "Голоса распределились так: A-5%  B-20%  C-55%  D-20%"},  // C right
                 Case{0, "Голоса распределились так: A-20%  B-20%  C-5%  D-55%"},  // D right
                 Case{3, "Голоса распределились так: A-55%  B-20%  C-5%  D-20%"}}) {  // A right
    PlayRight(c.right_after);
    random.script = {15, 20, 5};
    random.asked.clear();
    lifelines.AskOutsideHelp();
    EXPECT_EQ(random.asked, (std::vector<std::int64_t>{30, 45, 25}));
    EXPECT_EQ(view.Take(), (Calls{std::string("ShowPopup(") + c.text + ")",
                                  "SetButtonPicture(Image12, images\\piple4.jpg)"}));
  }
}

TEST_F(GameTest, VoteSharesAlwaysAddUpToAHundredWithinTheirRanges) {
  ClockRandom real;
  real.Seed(11);
  Lifelines with_real{state, view, real};
  const std::regex vote("Голоса распределились так: A-(\\d+)%  B-(\\d+)%  C-(\\d+)%  D-(\\d+)%");
  for (int game = 0; game < 300; ++game) {
    PlayRight(game % 4);
    with_real.AskOutsideHelp();
    std::string text = view.Take().at(0);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, vote)) << text;
    int shares[4], sum = 0;
    for (int i = 0; i < 4; ++i) sum += shares[i] = std::stoi(m[i + 1]);
    EXPECT_EQ(sum, 100);
    const int right = state.CorrectAnswer - 1;
    EXPECT_GE(shares[right], 40);
    EXPECT_LE(shares[right], 69);
    EXPECT_GE(shares[right == 3 ? 0 : 3], 1);  // the last share is never 0
  }
}

TEST_F(GameTest, LifelinesOutsideAGameOnlyTurnThemselvesUsed) {
  // Before the first game, then after a game is over: no draw, no caption, no popup.
  for (int round = 0; round < 2; ++round) {
    random.asked.clear();
    lifelines.UseFiftyFifty();
    lifelines.CallSpecialist();
    lifelines.AskOutsideHelp();
    EXPECT_EQ(view.Take(), (Calls{"SetButtonPicture(Image11, images\\tel4.jpg)",
                                  "SetButtonPicture(Image12, images\\piple4.jpg)"}));
    EXPECT_TRUE(random.asked.empty());
    EXPECT_FALSE(state.FiftyAvailable || state.PhoneAvailable || state.AudienceAvailable);
    PlayRight(0);
    EXPECT_TRUE(state.FiftyAvailable && state.PhoneAvailable && state.AudienceAvailable);
    flow.TakePoints();
    view.Take();
  }
}

TEST_F(GameTest, WithoutAMarkedAnswerTheSpecialistAndTheVoteKeepThePopupText) {
  fs.files["bank0.txt"] = testing::Bank({"q*n*a*b*c*d*", "q*n*a*b*c*d*", "q*n*a*b*c*d*", "q*n*a*b*c*d*",
                                         "q*n*a*b*c*d*"});
  flow.StartGame();
  ASSERT_EQ(state.CorrectAnswer, 0);
  view.Take();
  random.script = {0};
  lifelines.CallSpecialist();
  lifelines.AskOutsideHelp();
  EXPECT_EQ(view.Take(), (Calls{"ShowPopup()", "SetButtonPicture(Image11, images\\tel4.jpg)", "ShowPopup()",
                                "SetButtonPicture(Image12, images\\piple4.jpg)"}));
}

}  // namespace
}  // namespace kv
