#include "QuestionListBuilder.h"

#include <gtest/gtest.h>

#include "BankText.h"
#include "FakeFileSystem.h"
#include "FakeRandom.h"
#include "IoError.h"
#include "TextFile.h"

namespace kv {
namespace {

using testing::FakeFileSystem;
using testing::FakeRandom;
using testing::NumberedBank;
using testing::Stored;

TEST(BlockSize, RoundsToNearestWithHalvesToEven) {
  struct Case {
    std::int64_t lines;
    int blocks;
    std::int64_t size;
  };
  for (auto c : std::vector<Case>{{12, 5, 2}, {13, 5, 3}, {2, 5, 0}, {3, 5, 1}, {100, 5, 20}, {0, 5, 0},
                                   {5, 10, 0}, {15, 10, 2}, {25, 10, 2}, {35, 10, 4}, {300, 10, 30}, {14, 10, 1}})
    EXPECT_EQ(BlockSize(c.lines, c.blocks), c.size) << c.lines << "/" << c.blocks;
}

// The list as bank line numbers: "f3" is line 3 of bank0.txt, "s12" line 12 of bank.txt, "" an empty line.
std::vector<std::string> ListAsLineNames(FakeFileSystem& fs) {
  std::vector<std::string> out;
  const std::string& list = fs.files["spisok.txt"];
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find("\r\n", start);
    std::string line = list.substr(start, end - start);
    std::string name;
    for (int i = 1; i <= 200 && name.empty(); ++i) {
      if (line.rfind(Stored("f" + std::to_string(i) + "*"), 0) == 0) name = "f" + std::to_string(i);
      if (line.rfind(Stored("s" + std::to_string(i) + "*"), 0) == 0) name = "s" + std::to_string(i);
    }
    if (name.empty() && !line.empty()) name = "?";
    out.push_back(name);
    start = end + 2;
  }
  return out;
}

struct BuildCase {
  const char* name;
  std::string first_bank, second_bank;
  std::deque<std::int64_t> draws;
  std::vector<std::int64_t> asked;
  std::vector<std::string> list;
};

TEST(QuestionListBuilder, DrawsOneLineFromEachBlockOfBothBanks) {
  const std::vector<BuildCase> cases = {
      {"fifty lines each",
       NumberedBank("f", 50), NumberedBank("s", 50),
       {0, 9, 3, 0, 9, 0, 4, 2, 1, 3, 0, 0, 0, 0, 4},
       {10, 10, 10, 10, 10, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
       {"f1", "f20", "f24", "f31", "f50", "s1", "s10", "s13", "s17", "s24", "s26", "s31", "s36", "s41", "s50"}},
      {"rounding leaves the last lines undrawn",
       NumberedBank("f", 12), NumberedBank("s", 30),
       {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
       {2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
       {"f2", "f4", "f6", "f8", "f10", "s3", "s6", "s9", "s12", "s15", "s18", "s21", "s24", "s27", "s30"}},
      {"a short last block reads past the end",
       NumberedBank("f", 13), NumberedBank("s", 35),
       {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {"f1", "f4", "f7", "f10", "", "s1", "s5", "s9", "s13", "s17", "s21", "s25", "s29", "s33", ""}},
      {"banks too small for one line a block repeat the kept line",
       NumberedBank("f", 2), NumberedBank("s", 5),
       {},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
      {"empty banks",
       "", "",
       {},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
      {"byte 26 ends a bank for counting and drawing",
       NumberedBank("f", 10) + "\x1A" + NumberedBank("f", 40), NumberedBank("s", 10),
       {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       {"f2", "f4", "f6", "f8", "f10", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"}},
      {"a last line without line end is drawn",
       NumberedBank("f", 5).substr(0, NumberedBank("f", 5).size() - 2), NumberedBank("s", 10),
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       {"f1", "f2", "f3", "f4", "f5", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"}},
  };
  for (const auto& c : cases) {
    FakeFileSystem fs;
    fs.read_chunk = 5;  // lines cross reads
    fs.files["bank0.txt"] = c.first_bank;
    fs.files["bank.txt"] = c.second_bank;
    FakeRandom random;
    random.script = c.draws;
    GameState s;
    ASSERT_TRUE(QuestionListBuilder(s, fs, random).BuildQuestionList()) << c.name;
    EXPECT_EQ(random.asked, c.asked) << c.name;
    EXPECT_EQ(ListAsLineNames(fs), c.list) << c.name;
    EXPECT_EQ(s.ListFile.mode(), TextFile::Mode::Reading) << c.name;
    EXPECT_FALSE(s.BankFile.IsOpen()) << c.name;
  }
}

TEST(QuestionListBuilder, CopiesLinesByteForByteAndEndsThemWithCrLf) {
  FakeFileSystem fs;
  fs.files["bank0.txt"] = "raw\xC1\x80line\r\n\r\nx\ny\nz";
  fs.files["bank.txt"] = std::string(10, 'q') + "\n";
  FakeRandom random;
  GameState s;
  ASSERT_TRUE(QuestionListBuilder(s, fs, random).BuildQuestionList());
  EXPECT_EQ(fs.files["spisok.txt"].substr(0, 13), "raw\xC1\x80line\r\n\r\n");
  std::string first;
  s.ListFile.ReadLine(first);
  EXPECT_EQ(first, "raw\xC1\x80line");
}

TEST(QuestionListBuilder, KeepsAnOldListItCannotDeleteAndOpensNothing) {
  FakeFileSystem fs;
  fs.files["spisok.txt"] = "old\r\n";
  fs.undeletable.insert("spisok.txt");
  fs.files["bank0.txt"] = NumberedBank("f", 5);
  fs.files["bank.txt"] = NumberedBank("s", 10);
  FakeRandom random;
  GameState s;
  EXPECT_FALSE(QuestionListBuilder(s, fs, random).BuildQuestionList());
  EXPECT_EQ(fs.files["spisok.txt"], "old\r\n");
  EXPECT_FALSE(s.ListFile.IsOpen());
  EXPECT_TRUE(random.asked.empty());
}

TEST(QuestionListBuilder, AMissingBankFailsWithItsName) {
  FakeFileSystem fs;
  fs.files["bank0.txt"] = NumberedBank("f", 5);
  FakeRandom random;
  GameState s;
  try {
    QuestionListBuilder(s, fs, random).BuildQuestionList();
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "bank.txt: File not found");
  }
  EXPECT_EQ(fs.files["spisok.txt"].size(), 5u * (Stored("f1*note*#right1*b*c*d*").size() + 2));
}

// Lines of any length may sit in a bank: those the draw passes over are never read into memory
// and do not matter; a drawn one is refused with its line number.
TEST(QuestionListBuilder, OnlyADrawnLineIsHeldToTheLineLimit) {
  const std::string huge(kMaxLineBytes + 1, 'h');
  std::string second;
  for (int i = 1; i <= 21; ++i) second += (i == 3 || i == 21 ? huge : Stored("s" + std::to_string(i) + "*")) + "\r\n";
  struct Case {
    std::deque<std::int64_t> draws;  // of bank.txt, blocks of 2 lines
    std::string error;
  };
  for (const Case& c : {Case{{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
                        Case{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "bank.txt: line 3 is longer than 65536 bytes"}}) {
    FakeFileSystem fs;
    fs.files["bank0.txt"] = NumberedBank("f", 5);
    fs.files["bank.txt"] = second;
    FakeRandom random;
    random.script = {0, 0, 0, 0, 0};
    random.script.insert(random.script.end(), c.draws.begin(), c.draws.end());
    GameState s;
    try {
      ASSERT_TRUE(QuestionListBuilder(s, fs, random).BuildQuestionList());
      EXPECT_EQ(c.error, "");
      EXPECT_EQ(ListAsLineNames(fs), (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5", "s1", "s4", "s5", "s7",
                                                                "s9", "s11", "s13", "s15", "s17", "s19"}));
    } catch (const IoError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

// A bank with far more lines than the builder keeps marks for: each drawn line is still exactly
// the one its block and draw name.
TEST(QuestionListBuilder, DrawsTheRightLinesFromALargeBank) {
  constexpr int kLines = 100000;  // blocks of 10000 lines
  FakeFileSystem fs;
  fs.files["bank0.txt"] = NumberedBank("f", 5);
  fs.files["bank.txt"] = NumberedBank("s", kLines);
  FakeRandom random;
  const std::vector<std::int64_t> draws = {9999, 0, 4097, 1, 8191, 8192, 5000, 2, 9998, 4095};
  random.script = {0, 0, 0, 0, 0};
  random.script.insert(random.script.end(), draws.begin(), draws.end());
  GameState s;
  ASSERT_TRUE(QuestionListBuilder(s, fs, random).BuildQuestionList());
  std::string line;
  for (int i = 0; i < 5; ++i) s.ListFile.ReadLine(line);
  for (std::size_t block = 0; block < draws.size(); ++block) {
    const std::int64_t n = static_cast<std::int64_t>(block) * 10000 + draws[block] + 1;
    s.ListFile.ReadLine(line);
    EXPECT_EQ(line.rfind(Stored("s" + std::to_string(n) + "*"), 0), 0u) << "block " << block + 1;
  }
}

}  // namespace
}  // namespace kv
