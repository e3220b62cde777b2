#include "CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kv {
namespace {

struct Case {
  std::vector<const char*> args;
  std::optional<int> status;
  std::string printed;
};

TEST(CommandLine, AnswersHelpAndVersionAndLeavesEverythingElseToTheGame) {
  const CommandLine line("help text\n", "kvizarij 2.1");
  const std::vector<Case> cases = {
      {{"kvizarij", "--help"}, 0, "help text\n"},
      {{"kvizarij", "-h"}, 0, "help text\n"},
      {{"kvizarij", "--version"}, 0, "kvizarij 2.1\n"},
      {{"kvizarij", "-platform", "offscreen", "--version"}, 0, "kvizarij 2.1\n"},
      {{"kvizarij"}, std::nullopt, ""},
      {{"kvizarij", "-platform", "offscreen"}, std::nullopt, ""},
      {{"kvizarij", "--helpful"}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(line.Answer(static_cast<int>(c.args.size()), c.args.data(), out), c.status) << c.args.back();
    EXPECT_EQ(out.str(), c.printed) << c.args.back();
  }
}

}  // namespace
}  // namespace kv
