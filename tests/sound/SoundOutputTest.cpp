// The real players on SDL's disk driver, which writes the mixed stream to a file as it plays:
// proof that the samples of the music and of an effect really reach the output, together.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "AudioOutput.h"
#include "GameState.h"
#include "SdlMediaPlayer.h"
#include "SoundController.h"
#include "SoundTestKit.h"

namespace kv {
namespace {

using namespace std::chrono_literals;

constexpr double kMusicHz = 440.0;
constexpr double kEffectHz = 1320.0;
constexpr double kAmplitude = 0.3;

// Strength of one frequency in a stretch of samples, as the amplitude of a sine (Goertzel).
double ToneAmplitude(const std::vector<double>& x, std::size_t from, std::size_t n, double hz, int rate) {
  const double w = 2 * std::numbers::pi * hz / rate;
  double s1 = 0, s2 = 0;
  for (std::size_t i = from; i < from + n; ++i) {
    const double s0 = x[i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  return 2 * std::sqrt(power) / n;
}

TEST(SoundOutput, MusicAndAnEffectAreMixedIntoTheOutputAtTheSameTime) {
  testing::ScratchDir scratch;
  const std::string raw = (scratch.path() / "out.raw").string();
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  testing::WriteTone("forhim2.wav", kMusicHz, 1.0, kAmplitude);
  testing::WriteTone("vin.wav", kEffectHz, 0.4, kAmplitude);

  int rate = 0, channels = 0;
  Uint16 format = 0;
  {
    AudioOutput output;
    ASSERT_TRUE(output.Audible()) << output.SilentReason();
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(format, AUDIO_S16LSB);
    SdlMediaPlayer music(output), effects(output);
    GameState state;
    state.SoundOn = true;
    SoundController sound(state, music, effects);
    bool ended = false;
    music.SetOnNotify([&](NotifyValue v) { ended = ended || v == NotifyValue::Successful; });
    sound.OpenMusic();
    sound.StartMusic();
    testing::RunEventsFor(200ms);
    sound.PlayEffect("vin.wav");
    ASSERT_TRUE(testing::WaitUntil([&] { return ended; }, 5s));
    testing::RunEventsFor(100ms);
  }  // closing the output flushes the file

  std::ifstream in(raw, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<double> left;  // the first channel is enough: mono files go to both alike
  for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2 * channels) {
    const auto lo = static_cast<std::uint8_t>(bytes[i]);
    const auto hi = static_cast<std::uint8_t>(bytes[i + 1]);
    left.push_back(static_cast<std::int16_t>(lo | (hi << 8)) / 32768.0);
  }
  ASSERT_GT(left.size(), static_cast<std::size_t>(rate)) << "less than a second reached the output";

  // 50 ms windows: some carry the music alone, some both at once, at the level of the files.
  const std::size_t window = rate / 20;
  int music_alone = 0, together = 0;
  for (std::size_t at = 0; at + window <= left.size(); at += window) {
    const double m = ToneAmplitude(left, at, window, kMusicHz, rate);
    const double e = ToneAmplitude(left, at, window, kEffectHz, rate);
    const bool has_music = std::abs(m - kAmplitude) < 0.05;
    const bool has_effect = std::abs(e - kAmplitude) < 0.05;
    music_alone += has_music && e < 0.01;
    together += has_music && has_effect;
  }
  EXPECT_GE(music_alone, 4);
  EXPECT_GE(together, 4);
}

}  // namespace
}  // namespace kv
