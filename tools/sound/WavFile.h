#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

inline constexpr int kSynthRate = 44100;

// Mono 16-bit PCM: what every sound of the game is stored as.
struct Pcm16 {
  int rate = kSynthRate;
  std::vector<std::int16_t> samples;
};

// Rounds to 16 bits; values beyond full scale are clamped (the recipes never get there).
Pcm16 ToPcm16(const std::vector<double>& signal, int rate = kSynthRate);
// A canonical 44-byte-header RIFF/WAVE file.
std::vector<std::uint8_t> EncodeWav(const Pcm16& sound);
// Reads back what EncodeWav writes (mono or stereo 16-bit PCM; stereo is averaged). Throws
// IoError "<file>: <reason>".
Pcm16 ReadWavFile(const std::string& path);
// Throws IoError "<file>: <reason>".
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kv
