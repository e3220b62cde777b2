#include "QuestionLine.h"

#include "BankCodec.h"

namespace kv {

void DecodeLine(GameState& s) {
  std::string& scratch = s.Fields[0];
  scratch.clear();
  scratch.reserve(s.LineBuffer.size());
  for (char c : s.LineBuffer) scratch.push_back(static_cast<char>(bank::DecodeByte(static_cast<unsigned char>(c))));
  s.LineBuffer = scratch;
  scratch.clear();
}

void SplitFields(GameState& s) {
  const std::string& line = s.LineBuffer;
  std::size_t start = 0;
  int n = 1;
  for (std::size_t p = 0; p < line.size() && n < kFieldSlots; ++p) {
    if (line[p] != kFieldEnd) continue;
    s.Fields[n].assign(line, start, p - start);
    start = p + 1;
    ++n;
  }
}

void ApplyAnswerMark(GameState& s, int k) {
  std::string& field = s.Fields[k + 2];
  if (!field.empty() && field[0] == kAnswerMark) {
    s.CorrectAnswer = k;
    field.erase(0, 1);
  }
}

}  // namespace kv
