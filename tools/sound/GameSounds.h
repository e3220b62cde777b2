#pragma once
#include <array>
#include <string_view>

#include "FileNames.h"
#include "WavFile.h"

namespace kv {

// The music loop: 48 seconds in A minor at 80 beats a minute, calm with a ticking pulse under
// it; its last sample leads into its first without a step.
Pcm16 MakeMusicLoop();
// A quick rising arpeggio of bells, for a right answer.
Pcm16 MakeRightChime();
// One soft tone sliding down an octave, for a wrong answer.
Pcm16 MakeWrongFall();
// A brass fanfare in A major with drums and bells, for the top prize.
Pcm16 MakeMillionFanfare();

struct GameSound {
  std::string_view file;
  Pcm16 (*make)();
};

inline constexpr std::array<GameSound, 4> kGameSounds = {{
    {files::kMusic, &MakeMusicLoop},
    {files::kRightEffect, &MakeRightChime},
    {files::kWrongEffect, &MakeWrongFall},
    {files::kMillionEffect, &MakeMillionFanfare},
}};

}  // namespace kv
