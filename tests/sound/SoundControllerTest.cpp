// The sound handlers against recording players: what each event does to the music and effects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeMediaPlayer.h"
#include "GameState.h"
#include "MediaError.h"
#include "SoundController.h"
#include "SoundTestKit.h"

namespace kv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Calls = std::vector<std::string>;

class SoundControllerTest : public ::testing::Test {
 protected:
  GameState state;
  testing::FakeMediaPlayer music;
  testing::FakeMediaPlayer effects;
  SoundController sound{state, music, effects};
};

struct MusicEventCase {
  const char* name;
  bool sound_on;
  std::function<void(SoundController&)> event;
  Calls music_calls;
  bool sound_on_after;
};

void PrintTo(const MusicEventCase& c, std::ostream* os) { *os << c.name; }

class MusicEventTest : public SoundControllerTest, public ::testing::WithParamInterface<MusicEventCase> {};

TEST_P(MusicEventTest, ActsOnTheMusicAloneAsTheSwitchAndWindowStateSay) {
  const MusicEventCase& c = GetParam();
  state.SoundOn = c.sound_on;
  c.event(sound);
  EXPECT_EQ(music.Take(), c.music_calls);
  EXPECT_THAT(effects.calls, IsEmpty());
  EXPECT_EQ(state.SoundOn, c.sound_on_after);
}

INSTANTIATE_TEST_SUITE_P(
    Events, MusicEventTest,
    ::testing::Values(
        MusicEventCase{"SwitchWithSoundOnStops", true, &SoundController::SwitchSound, {"Stop"}, false},
        MusicEventCase{"SwitchWithSoundOffPlays", false, &SoundController::SwitchSound, {"Play"}, true},
        MusicEventCase{"MinimiseWithSoundOnPauses", true, &SoundController::ApplicationEvents1Minimize, {"Pause"}, true},
        MusicEventCase{"MinimiseWithSoundOffDoesNothing", false, &SoundController::ApplicationEvents1Minimize, {}, false},
        MusicEventCase{"RestoreWithSoundOnPlays", true, &SoundController::ApplicationEvents1Restore, {"Play"}, true},
        MusicEventCase{"RestoreWithSoundOffDoesNothing", false, &SoundController::ApplicationEvents1Restore, {}, false},
        MusicEventCase{"StartWithSoundOnPlays", true, &SoundController::StartMusic, {"Play"}, true},
        MusicEventCase{"StartWithSoundOffDoesNothing", false, &SoundController::StartMusic, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundControllerTest, OpensTheMusicFileOnTheMusicPlayerAndPassesItsFailureOn) {
  sound.OpenMusic();
  EXPECT_THAT(music.Take(), ElementsAre("SetFileName(forhim2.wav)", "Open"));

  music.fail_on = [](const std::string& call) {
    if (call == "Open") throw MediaError("forhim2.wav", "File not found");
  };
  EXPECT_THROW(sound.OpenMusic(), MediaError);
}

TEST_F(SoundControllerTest, EachEffectOpensTheEffectsPlayerAnewAndLeavesTheMusicAlone) {
  sound.PlayEffect("vin.wav");
  sound.PlayEffect("million.wav");  // cuts off the chime: Open closes what was open
  EXPECT_THAT(effects.calls, ElementsAre("SetFileName(vin.wav)", "Open", "Play", "SetFileName(million.wav)",
                                         "Open", "Play"));
  EXPECT_THAT(music.calls, IsEmpty());
}

TEST_F(SoundControllerTest, AnEffectThatCannotBeOpenedIsNotPlayedAndTheNextOneTriesAgain) {
  effects.fail_on = [](const std::string& call) {
    if (call == "Open") throw MediaError("vin.wav", "File not found");
  };
  try {
    sound.PlayEffect("vin.wav");
    FAIL() << "no error";
  } catch (const MediaError& e) {
    EXPECT_STREQ(e.what(), "vin.wav: File not found");
  }
  EXPECT_THAT(effects.Take(), ElementsAre("SetFileName(vin.wav)"));

  effects.fail_on = nullptr;
  sound.PlayEffect("fol.wav");
  EXPECT_THAT(effects.Take(), ElementsAre("SetFileName(fol.wav)", "Open", "Play"));
}

TEST_F(SoundControllerTest, MusicStartsAgainFromTheTopOnlyAfterItPlayedToTheEnd) {
  music.SetOnNotify([this](NotifyValue v) { sound.MediaPlayer1Notify(v); });
  for (NotifyValue ignored : {NotifyValue::Superseded, NotifyValue::Aborted, NotifyValue::Failure}) {
    music.Notify(ignored);
  }
  EXPECT_THAT(music.Take(), IsEmpty());
  music.Notify(NotifyValue::Successful);
  EXPECT_THAT(music.Take(), ElementsAre("Rewind", "Play"));
}

TEST_F(SoundControllerTest, MinimiseAndRestoreWithSoundOffKeepSilenceUntilTheSwitchTurnsItOn) {
  state.SoundOn = true;
  sound.StartMusic();
  sound.SwitchSound();
  sound.ApplicationEvents1Minimize();
  sound.ApplicationEvents1Restore();
  sound.SwitchSound();
  EXPECT_THAT(music.Take(), ElementsAre("Play", "Stop", "Play"));
  EXPECT_TRUE(state.SoundOn);
}

}  // namespace
}  // namespace kv
