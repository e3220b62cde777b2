#include "BankCheck.h"

#include <map>

#include "GameState.h"
#include "QuestionLine.h"
#include "QuestionListBuilder.h"
#include "TextFile.h"

namespace kv::tool {
namespace {

constexpr int kClosedFields = 6;

std::string Where(std::int64_t line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

BankReport CheckBank(FileSystem& fs, const std::string& name, int blocks) {
  BankReport r;
  r.blocks = blocks;
  TextFile file;
  file.OpenRead(fs, name);
  r.lines = file.CountRemainingLines();
  file.Close();
  r.block_size = BlockSize(r.lines, blocks);
  const std::int64_t drawn = r.block_size * blocks;  // lines 1..drawn are the blocks

  if (r.block_size == 0)
    r.problems.push_back("the bank has " + std::to_string(r.lines) + " lines, too few for " + std::to_string(blocks) +
                         " blocks: every question of this bank repeats an earlier one");
  if (drawn > r.lines && r.block_size > 0)
    r.problems.push_back("the blocks cover " + std::to_string(drawn) + " lines but the bank has " +
                         std::to_string(r.lines) + ": lines " + std::to_string(r.lines + 1) + " to " +
                         std::to_string(drawn) + " are read as empty questions");
  if (drawn < r.lines)
    r.notes.push_back("lines " + std::to_string(drawn + 1) + " to " + std::to_string(r.lines) +
                      " lie past the last block: no game draws them");

  // Each line is judged on its own, as if it were the first question of a run.
  GameState s;
  std::map<std::string, std::int64_t> seen;
  file.OpenRead(fs, name);
  for (std::int64_t n = 1; n <= std::min(drawn, r.lines); ++n) {
    file.ReadLine(s.LineBuffer);
    if (s.LineBuffer.empty()) {
      r.problems.push_back(Where(n) + "empty line: the question before it is shown again");
      continue;
    }
    DecodeLine(s);
    int closed = 0;
    for (char c : s.LineBuffer) closed += c == kFieldEnd;
    if (closed < kClosedFields) {
      r.problems.push_back(Where(n) + "only " + std::to_string(closed) + " of 6 fields are closed by '*'");
      continue;
    }
    for (auto& f : s.Fields) f.clear();
    SplitFields(s);
    int marks = 0;
    for (int k = 1; k <= 4; ++k) marks += !s.Fields[k + 2].empty() && s.Fields[k + 2][0] == kAnswerMark;
    if (marks == 0) r.problems.push_back(Where(n) + "no answer is marked with '#'");
    if (marks > 1) r.problems.push_back(Where(n) + std::to_string(marks) + " answers are marked with '#'");
    if (s.Fields[1].empty()) r.problems.push_back(Where(n) + "the question is empty");
    for (int k = 1; k <= 4; ++k) {
      std::string_view a = s.Fields[k + 2];
      if (!a.empty() && a[0] == kAnswerMark) a.remove_prefix(1);
      if (a.empty()) r.problems.push_back(Where(n) + "answer " + std::string(1, "ABCD"[k - 1]) + " is empty");
    }
    auto [it, fresh] = seen.emplace(s.Fields[1], n);
    if (!fresh) r.problems.push_back(Where(n) + "the same question as line " + std::to_string(it->second));
  }
  file.Close();
  return r;
}

}  // namespace kv::tool
