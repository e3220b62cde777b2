#pragma once
// The three lifelines, each good once per game.
#include "GameState.h"
#include "GameView.h"
#include "RandomSource.h"

namespace kv {

class Lifelines {
 public:
  Lifelines(GameState& state, GameView& view, RandomSource& random)
      : state_(state), view_(view), random_(random) {}

  void UseFiftyFifty();
  void CallSpecialist();
  void AskOutsideHelp();

 private:
  GameState& state_;
  GameView& view_;
  RandomSource& random_;
};

}  // namespace kv
