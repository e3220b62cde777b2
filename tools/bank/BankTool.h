#pragma once
// The commands of kvizarij-bank. Each returns the exit status and writes only to the streams
// it is given, so tests run them on strings.
#include <iosfwd>
#include <string>

#include "FileSystem.h"
#include "RandomSource.h"

namespace kv::tool {

// Plain UTF-8 question lines in, a stored bank (Windows-1251, encoded, CR LF) out. Nothing is
// written when any line cannot be stored.
int Encode(std::istream& in, std::ostream& out, std::ostream& err);

// A stored bank in, plain UTF-8 lines out, read exactly as the game reads the bank.
int Decode(FileSystem& fs, const std::string& name, std::ostream& out, std::ostream& err);

// Reports what a bank does in play; 1 when some line would misbehave.
int Check(FileSystem& fs, const std::string& name, int blocks, std::ostream& out);

// Builds the question list from the two banks as a Start does and prints the fifteen questions.
int Draw(FileSystem& fs, RandomSource& random, std::ostream& out, std::ostream& err);

}  // namespace kv::tool
