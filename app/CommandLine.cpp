#include "CommandLine.h"

#include <string_view>

namespace kv {

CommandLine::CommandLine(std::string help, std::string version)
    : help_(std::move(help)), version_(std::move(version)) {}

std::optional<int> CommandLine::Answer(int argc, const char* const* argv, std::ostream& out) const {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << help_;
      return 0;
    }
    if (arg == "--version") {
      out << version_ << '\n';
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace kv
