#pragma once
// What a bank will do in play: which lines can be drawn and which would misbehave.
#include <cstdint>
#include <string>
#include <vector>

#include "FileSystem.h"

namespace kv::tool {

struct BankReport {
  std::int64_t lines = 0;
  std::int64_t block_size = 0;
  int blocks = 0;
  std::vector<std::string> problems;  // each breaks play: "line 12: no answer is marked"
  std::vector<std::string> notes;     // harmless but worth knowing: lines no game draws
};

// Reads the bank exactly as a game does and judges every line a game can draw.
BankReport CheckBank(FileSystem& fs, const std::string& name, int blocks);

}  // namespace kv::tool
