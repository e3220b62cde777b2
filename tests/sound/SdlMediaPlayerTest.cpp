// The real player on SDL's dummy driver: real timing, real mixer callbacks, no sound card.
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AudioOutput.h"
#include "GameState.h"
#include "MediaError.h"
#include "SdlMediaPlayer.h"
#include "SoundController.h"
#include "SoundTestKit.h"

namespace kv {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::RunEventsFor;
using testing::WaitUntil;
using testing::WriteTone;

// Far longer than any tone here takes to play, short enough for a stuck test to fail soon.
constexpr auto kEndWait = 3s;

class SdlMediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    output = std::make_unique<AudioOutput>();
    ASSERT_TRUE(output->Audible()) << output->SilentReason();
    player = std::make_unique<SdlMediaPlayer>(*output);
    player->SetOnNotify([this](NotifyValue v) { notes.push_back(v); });
  }
  void TearDown() override {
    player.reset();
    output.reset();
  }

  void OpenTone(const std::string& file, double seconds) {
    WriteTone(file, 440, seconds);
    player->SetFileName(file);
    player->Open();
  }

  testing::ScratchDir scratch;
  std::unique_ptr<AudioOutput> output;
  std::unique_ptr<SdlMediaPlayer> player;
  std::vector<NotifyValue> notes;
};

TEST_F(SdlMediaPlayerTest, NotifiesSuccessfulOnceAndOnlyThroughTheEventLoopAfterTheEnd) {
  OpenTone("tone.wav", 0.2);
  player->Play();
  EXPECT_THAT(notes, IsEmpty()) << "Play must return before anything is reported";
  ASSERT_TRUE(WaitUntil([&] { return !notes.empty(); }, kEndWait));
  RunEventsFor(300ms);
  EXPECT_THAT(notes, ElementsAre(NotifyValue::Successful));

  // At the end, Play starts over and reports its own end.
  player->Play();
  ASSERT_TRUE(WaitUntil([&] { return notes.size() == 2; }, kEndWait));
  EXPECT_EQ(notes[1], NotifyValue::Successful);
}

struct InterruptCase {
  const char* name;
  std::function<void(SdlMediaPlayer&)> interrupt;
  std::vector<NotifyValue> expected;
};

void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class SdlMediaPlayerInterruptTest : public SdlMediaPlayerTest,
                                    public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(SdlMediaPlayerInterruptTest, APlayEndedBeforeItsEndNeverReportsSuccessful) {
  constexpr double kSeconds = 0.4;
  OpenTone("tone.wav", kSeconds);
  WriteTone("short.wav", 880, 0.1);
  player->Play();
  RunEventsFor(100ms);
  GetParam().interrupt(*player);
  // Well past the moment the first tone would have ended.
  RunEventsFor(std::chrono::milliseconds(static_cast<int>(kSeconds * 1000)) + 600ms);
  EXPECT_EQ(notes, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, SdlMediaPlayerInterruptTest,
    ::testing::Values(
        InterruptCase{"Stop", [](SdlMediaPlayer& p) { p.Stop(); }, {NotifyValue::Aborted}},
        InterruptCase{"Rewind", [](SdlMediaPlayer& p) { p.Rewind(); }, {NotifyValue::Aborted}},
        InterruptCase{"StopThenPlayAgain",
                      [](SdlMediaPlayer& p) {
                        p.Stop();
                        p.Play();
                        p.Stop();
                      },
                      {NotifyValue::Aborted, NotifyValue::Aborted}},
        InterruptCase{"ReplacedByAnotherFile",
                      [](SdlMediaPlayer& p) {
                        p.SetFileName("short.wav");
                        p.Open();
                        p.Play();
                      },
                      {NotifyValue::Aborted, NotifyValue::Successful}},
        InterruptCase{"PlayWhilePlayingGoesOn", [](SdlMediaPlayer& p) { p.Play(); }, {NotifyValue::Successful}},
        InterruptCase{"PausedAndLeftPaused", [](SdlMediaPlayer& p) { p.Pause(); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the frames the mixer takes from the player's channel, where they are mixed.
class ChannelMeter {
 public:
  explicit ChannelMeter(int channel) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    frame_bytes_ = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_RegisterEffect(channel, &ChannelMeter::Count, nullptr, this);
  }
  long long frames() const { return bytes_.load() / frame_bytes_; }

 private:
  static void Count(int, void*, int len, void* self) { static_cast<ChannelMeter*>(self)->bytes_ += len; }
  std::atomic<long long> bytes_{0};
  int frame_bytes_ = 4;
};

struct ResumeCase {
  const char* name;
  std::function<void(SdlMediaPlayer&)> resume;
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class SdlMediaPlayerResumeTest : public SdlMediaPlayerTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(SdlMediaPlayerResumeTest, PauseHoldsThePositionAndResumingPlaysOnFromIt) {
  constexpr double kSeconds = 0.5;
  OpenTone("tone.wav", kSeconds);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
  ASSERT_EQ(freq, testing::kToneRate) << "the frame count below assumes no resampling";

  player->Play();
  ChannelMeter meter(player->Channel());  // effects last one play, so it is put on after Play
  ASSERT_TRUE(WaitUntil([&] { return meter.frames() > 0; }, kEndWait));
  player->Pause();
  const long long at_pause = meter.frames();
  RunEventsFor(300ms);
  EXPECT_EQ(meter.frames(), at_pause) << "a paused player goes on playing";
  EXPECT_LT(at_pause, testing::ToneFrames(kSeconds));

  GetParam().resume(*player);
  ASSERT_TRUE(WaitUntil([&] { return !notes.empty(); }, kEndWait));
  EXPECT_THAT(notes, ElementsAre(NotifyValue::Successful));
  // Every frame exactly once: neither started over nor skipped.
  EXPECT_EQ(meter.frames(), testing::ToneFrames(kSeconds));
}

INSTANTIATE_TEST_SUITE_P(Resume, SdlMediaPlayerResumeTest,
                         ::testing::Values(ResumeCase{"ByPlay", [](SdlMediaPlayer& p) { p.Play(); }},
                                           ResumeCase{"ByPauseAgain", [](SdlMediaPlayer& p) { p.Pause(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlMediaPlayerTest, AFileThatCannotBeOpenedNamesItselfAndTheReasonAndLeavesThePlayerClosed) {
  OpenTone("good.wav", 0.1);
  std::ofstream("junk.wav") << "this is no sound at all";
  std::ofstream("empty.wav").close();
  std::filesystem::create_directory("folder.wav");

  struct Case {
    const char* file;
    std::string message;  // empty: only "<file>: " and some reason is required
  };
  for (const Case& c : {Case{"vin.wav", "vin.wav: File not found"}, Case{"folder.wav", "folder.wav: Is a directory"},
                        Case{"junk.wav", ""}, Case{"empty.wav", ""}}) {
    SCOPED_TRACE(c.file);
    player->SetFileName(c.file);
    try {
      player->Open();
      ADD_FAILURE() << "opened";
    } catch (const MediaError& e) {
      if (c.message.empty()) {
        EXPECT_THAT(e.what(), ::testing::StartsWith(std::string(c.file) + ": "));
        EXPECT_GT(e.reason().size(), 0u);
      } else {
        EXPECT_EQ(e.what(), c.message);
      }
    }
    EXPECT_FALSE(player->IsOpen());
    player->Play();  // on a closed player: nothing, and nothing to report
  }
  RunEventsFor(300ms);
  EXPECT_THAT(notes, IsEmpty());

  player->SetFileName("good.wav");
  player->Open();
  player->Play();
  EXPECT_TRUE(WaitUntil([&] { return !notes.empty(); }, kEndWait));
}

TEST_F(SdlMediaPlayerTest, TheMusicStartsAgainAfterItsEndWithNoOtherEvent) {
  WriteTone("forhim2.wav", 440, 0.15);
  SdlMediaPlayer effects(*output);
  GameState state;
  state.SoundOn = true;
  SoundController sound(state, *player, effects);
  player->SetOnNotify([&](NotifyValue v) {
    notes.push_back(v);
    sound.MediaPlayer1Notify(v);
  });

  sound.OpenMusic();
  sound.StartMusic();
  ASSERT_TRUE(WaitUntil([&] { return notes.size() >= 3; }, kEndWait));
  EXPECT_THAT(notes, ::testing::Each(NotifyValue::Successful));

  // Switched off, it stays off: the stop never counts as an end.
  sound.SwitchSound();
  const std::size_t at_switch = notes.size();
  RunEventsFor(400ms);
  EXPECT_LE(notes.size(), at_switch + 1);
  EXPECT_THAT(std::vector(notes.begin() + at_switch, notes.end()), ::testing::Each(NotifyValue::Aborted));
}

TEST(SilentAudioOutput, OpensAndChecksFilesButPlaysNothingAndSaysSoOnce) {
  testing::ScratchDir scratch;
  WriteTone("tone.wav", 440, 0.1);
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "kv-no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  {
    AudioOutput output;
    EXPECT_FALSE(output.Audible());
    SdlMediaPlayer music(output), effects(output);
    std::vector<NotifyValue> notes;
    music.SetOnNotify([&](NotifyValue v) { notes.push_back(v); });

    music.SetFileName("forhim2.wav");
    EXPECT_THROW(music.Open(), MediaError) << "a missing music file is an error even in silence";
    music.SetFileName("tone.wav");
    music.Open();
    music.Play();
    music.Pause();
    music.Play();
    effects.SetFileName("tone.wav");
    effects.Open();
    effects.Play();
    RunEventsFor(400ms);
    EXPECT_THAT(notes, IsEmpty());
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_THAT(err, ::testing::HasSubstr("без звука"));
}

}  // namespace
}  // namespace kv
