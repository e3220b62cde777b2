#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "TextFile.h"

namespace kv {

inline constexpr int kFieldSlots = 506;  // slot 0 is decoding scratch, 1..505 the fields
inline constexpr int kQuestionsPerGame = 15;

// The one record of the game, owned by the main window; created zeroed.
struct GameState {
  bool GameActive = false;
  bool SoundOn = false;
  bool FiftyAvailable = false;
  bool AudienceAvailable = false;
  bool PhoneAvailable = false;
  TextFile ListFile;
  TextFile BankFile;
  std::string LineBuffer;
  std::string GuaranteedText;
  std::string PickedLine;
  std::array<std::string, kFieldSlots> Fields;
  std::array<std::int32_t, kQuestionsPerGame + 1> PrizeLadder{};  // 1..15; 0 unused
  std::int32_t CorrectCount = 0;
  std::int32_t CorrectAnswer = 0;
  std::int32_t FiftyDrawn = 0;    // the answer just drawn by 50:50
  std::int32_t FiftyRemoved = 0;  // the answer 50:50 removed before it
};

}  // namespace kv
