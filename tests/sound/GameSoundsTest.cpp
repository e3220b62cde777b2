// The generated WAV files the build puts into the game folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "GameSounds.h"
#include "WavFile.h"

namespace kv {
namespace {

std::string GamePath(std::string_view file) { return std::string(KV_GAME_DIR) + "/" + std::string(file); }

std::vector<double> Samples(const Pcm16& pcm) {
  std::vector<double> x;
  x.reserve(pcm.samples.size());
  for (std::int16_t s : pcm.samples) x.push_back(s / 32768.0);
  return x;
}

double Rms(const std::vector<double>& x, std::size_t from, std::size_t n) {
  double sum = 0;
  for (std::size_t i = from; i < from + n; ++i) sum += x[i] * x[i];
  return std::sqrt(sum / n);
}

struct SoundCase {
  std::string_view file;
  double min_seconds, max_seconds;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.file; }

class GameSoundFileTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GameSoundFileTest, IsSixteenBitMonoAtAGentleLevelWithoutOffsetOrHardEdges) {
  const SoundCase& c = GetParam();
  const Pcm16 pcm = ReadWavFile(GamePath(c.file));
  const std::vector<double> x = Samples(pcm);
  ASSERT_EQ(pcm.rate, kSynthRate);
  const double seconds = static_cast<double>(x.size()) / pcm.rate;
  EXPECT_GE(seconds, c.min_seconds);
  EXPECT_LE(seconds, c.max_seconds);

  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.2) << "barely audible";
  EXPECT_LT(peak, 0.6) << "too loud to mix with the other player";
  EXPECT_LT(std::abs(std::accumulate(x.begin(), x.end(), 0.0) / x.size()), 0.002) << "DC offset";
  // Effects start and stop in silence; the music, restarted after the short gap of its end
  // notification, begins and leaves off near zero too.
  EXPECT_LT(std::abs(x.front()), 0.01);
  EXPECT_LT(std::abs(x.back()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Files, GameSoundFileTest,
                         ::testing::Values(SoundCase{"forhim2.wav", 30, 60}, SoundCase{"vin.wav", 0.3, 2},
                                           SoundCase{"fol.wav", 0.3, 2},
                                           SoundCase{"million.wav", 2, 6}),
                         [](const auto& info) {
                           std::string name(info.param.file.substr(0, info.param.file.find('.')));
                           name[0] = static_cast<char>(std::toupper(name[0]));
                           return name;
                         });

TEST(GameSounds, TheMusicLoopJoinsItsEndToItsStartWithoutAClick) {
  const std::vector<double> x = Samples(ReadWavFile(GamePath(files::kMusic)));
  ASSERT_GT(x.size(), 1000u);

  // Across the seam the wave neither jumps nor bends more sharply than it does inside: both
  // its steps and its second differences stay within what is usual elsewhere in the loop.
  const auto usual = [](std::vector<double> v, double share) {
    auto at = v.begin() + static_cast<std::ptrdiff_t>(v.size() * share);
    std::nth_element(v.begin(), at, v.end());
    return *at;
  };
  std::vector<double> steps, bends;
  for (std::size_t i = 2; i < x.size(); ++i) {
    steps.push_back(std::abs(x[i] - x[i - 1]));
    bends.push_back(std::abs(x[i] - 2 * x[i - 1] + x[i - 2]));
  }
  const std::size_t n = x.size();
  EXPECT_LE(std::abs(x[0] - x[n - 1]), usual(steps, 0.99));
  const double bend_before = std::abs(x[0] - 2 * x[n - 1] + x[n - 2]);
  const double bend_after = std::abs(x[1] - 2 * x[0] + x[n - 1]);
  EXPECT_LE(std::max(bend_before, bend_after), usual(bends, 0.999));

  // And the level carries on: no fade out at the end, no fade in at the start.
  const std::size_t quarter_second = kSynthRate / 4;
  const double start = Rms(x, 0, quarter_second);
  const double end = Rms(x, x.size() - quarter_second, quarter_second);
  EXPECT_GT(start, 0.02);
  EXPECT_NEAR(end / start, 1.0, 0.5);
}

TEST(GameSounds, TheBuiltFilesAreExactlyWhatTheGeneratorMakesEveryTime) {
  for (const GameSound& sound : kGameSounds) {
    SCOPED_TRACE(std::string(sound.file));
    std::ifstream in(GamePath(sound.file), std::ios::binary);
    const std::vector<std::uint8_t> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(built == EncodeWav(sound.make()));
  }
}

}  // namespace
}  // namespace kv
