#pragma once
// A game on fake files: bank0.txt of 5 and bank.txt of 10 questions, so each block holds one
// question and every game asks them in order. Question n's right answer is RightAnswer(n).
#include <gtest/gtest.h>

#include "BankText.h"
#include "FakeFileSystem.h"
#include "FakeGameView.h"
#include "FakeRandom.h"
#include "GameFlow.h"
#include "Lifelines.h"

namespace kv::testing {

inline int RightAnswer(int n) { return (n * 3) % 4 + 1; }  // 4, 3, 2, 1, 4, ... no pattern to lean on
inline int WrongAnswer(int n) { return RightAnswer(n) % 4 + 1; }

inline std::string QuestionLine(int n) {
  std::string line = "Вопрос номер " + std::to_string(n) + "?*note*";
  for (int k = 1; k <= 4; ++k)
    line += std::string(k == RightAnswer(n) ? "#" : "") + "ответ " + std::to_string(n) + "." + std::to_string(k) + "*";
  return line;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> first, second;
    for (int n = 1; n <= 5; ++n) first.push_back(QuestionLine(n));
    for (int n = 6; n <= 15; ++n) second.push_back(QuestionLine(n));
    fs.files["bank0.txt"] = Bank(first);
    fs.files["bank.txt"] = Bank(second);
    flow.InitGameState();
  }

  // Starts a game and answers the first `right` questions correctly; forgets the calls made.
  void PlayRight(int right) {
    flow.StartGame();
    for (int n = 1; n <= right; ++n) flow.ChooseAnswer(RightAnswer(n));
    view.Take();
  }

  FakeFileSystem fs;
  FakeRandom random;
  FakeGameView view;
  GameState state;
  GameFlow flow{state, view, fs, random};
  Lifelines lifelines{state, view, random};
};

}  // namespace kv::testing
