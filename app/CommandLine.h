#pragma once
// The two questions the program answers as command-line programs do, before it needs a display.
#include <optional>
#include <ostream>
#include <string>

namespace kv {

class CommandLine {
 public:
  CommandLine(std::string help, std::string version);

  // When an argument is --help or --version: prints the answer and gives the exit status 0.
  // Anything else is left to the toolkit (it takes its own options) and the game ignores it.
  std::optional<int> Answer(int argc, const char* const* argv, std::ostream& out) const;

 private:
  std::string help_;
  std::string version_;
};

}  // namespace kv
