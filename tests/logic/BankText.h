#pragma once
// Builds stored (encoded) bank text from readable UTF-8 question lines.
#include <string>
#include <vector>

#include "BankCodec.h"
#include "Cp1251.h"

namespace kv::testing {

inline std::string Stored(const std::string& plain_utf8) {
  auto cp = Utf8ToCp1251(plain_utf8);
  if (!cp.error.empty()) throw std::runtime_error(cp.error);
  auto stored = bank::EncodeLine(cp.text);
  if (!stored) throw std::runtime_error("unstorable line");
  return *stored;
}

// "Q1*n*#a*b*c*d*" style lines, stored and joined with CR LF.
inline std::string Bank(const std::vector<std::string>& plain_lines) {
  std::string out;
  for (const auto& l : plain_lines) out += Stored(l) + "\r\n";
  return out;
}

// n stored questions "<prefix><i>*note*#right<i>*b*c*d*", i from 1.
inline std::string NumberedBank(const std::string& prefix, int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i)
    lines.push_back(prefix + std::to_string(i) + "*note*#right" + std::to_string(i) + "*b*c*d*");
  return Bank(lines);
}

// "<question>?*n*" and four answers with the right one, 0 to 3 for A to D, marked: plain text.
inline std::string QuestionMarking(const std::string& question, int right) {
  std::string line = question + "?*n*";
  for (int k = 0; k < 4; ++k) line += (k == right ? "#" : "") + std::string("abcd").substr(static_cast<std::size_t>(k), 1) + "*";
  return line;
}

}  // namespace kv::testing
