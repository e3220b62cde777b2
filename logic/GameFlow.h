#pragma once
// The course of a game: start, questions, answers, the prize ladder and taking the points.
#include <exception>
#include <vector>

#include "FileSystem.h"
#include "GameState.h"
#include "GameView.h"
#include "RandomSource.h"

namespace kv {

inline constexpr int kMarkerStep = -19;        // one ladder row up
inline constexpr int kMarkerRestartTop = 300;  // where Start puts the marker back
inline constexpr int kAnswerPauseMs = 2000;

class GameFlow {
 public:
  GameFlow(GameState& state, GameView& view, FileSystem& fs, RandomSource& random)
      : state_(state), view_(view), fs_(fs), random_(random) {}

  void InitGameState();
  void StartGame();
  void ShowQuestion();
  void vopros();
  void ChooseAnswer(int k);
  void TakePoints();

 private:
  void AnswerSteps(int k, std::vector<std::exception_ptr>& failures);
  void PlayEffectDeferringFailure(std::string_view file, std::vector<std::exception_ptr>& failures);

  GameState& state_;
  GameView& view_;
  FileSystem& fs_;
  RandomSource& random_;
};

}  // namespace kv
