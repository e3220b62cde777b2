// Arbitrary bytes as the two banks: the list is built, and a game is played through it with
// answers and lifelines taken from the same bytes. Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BankCheck.h"
#include "ClockRandom.h"
#include "FakeFileSystem.h"
#include "GameFlow.h"
#include "IoError.h"
#include "Lifelines.h"
#include "QuestionLine.h"

namespace {

class SilentView : public kv::GameView {
 public:
  void SetMainText(const std::string&) override {}
  void SetHeaderText(const std::string&) override {}
  void SetAnswerText(int k, const std::string&) override {
    if (k < 1 || k > 4) __builtin_trap();
  }
  void SetButtonPicture(kv::ControlId, const std::string&) override {}
  void MoveMarker(int) override {}
  void SetMarkerTop(int) override {}
  void RefreshControl(kv::ControlId) override {}
  void Delay(int) override {}
  void PlayEffect(const std::string&) override {}
  void ShowPopup(const std::optional<std::string>&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  kv::testing::FakeFileSystem fs;
  // Reads of 1 to 64 bytes cut lines anywhere; for a long input they grow with it, so that a
  // line past the limit still crosses many reads without costing thousands of them.
  fs.read_chunk = (size > 0 ? 1 + data[0] % 64 : 1) * (1 + size / 4096);
  fs.files["bank0.txt"] = input.substr(0, split);
  fs.files["bank.txt"] = split == std::string::npos ? input : input.substr(split + 1);

  // Outside the try: the check reports what is wrong with a bank, lines of any length
  // included, and never throws for its contents.
  kv::tool::CheckBank(fs, "bank.txt", 10);

  kv::GameState state;
  SilentView view;
  kv::ClockRandom random;
  random.Seed(size);
  kv::GameFlow flow(state, view, fs, random);
  kv::Lifelines lifelines(state, view, random);
  flow.InitGameState();
  random.Seed(size);
  try {
    flow.StartGame();
    for (std::size_t i = 0; i < size && i < 64; ++i) {
      switch (data[i] % 7) {
        case 4: lifelines.UseFiftyFifty(); break;
        case 5: lifelines.CallSpecialist(); break;
        case 6: lifelines.AskOutsideHelp(); break;
        default: flow.ChooseAnswer(data[i] % 4 + 1);
      }
      if (state.CorrectAnswer < 0 || state.CorrectAnswer > 4 || state.CorrectCount > 15) __builtin_trap();
    }
    flow.TakePoints();
  } catch (const kv::IoError&) {
    // A drawn line over the limit is refused with an error; that is the expected way out.
  }
  return 0;
}
