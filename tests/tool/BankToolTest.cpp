#include "BankTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "BankText.h"
#include "FakeFileSystem.h"
#include "FakeRandom.h"

namespace kv::tool {
namespace {

using testing::FakeFileSystem;

struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun EncodeText(const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out, err;
  int status = Encode(in, out, err);
  return {status, out.str(), err.str()};
}

TEST(BankTool, EncodeThenDecodeGivesBackTheAuthorsLines) {
  const std::string plain =
      "Столица Франции?*Париж*#Париж*Лион*Ницца*Брест*\n"
      "Ёж или ёлка — «что» колется?*всё*Ёж*#Оба*Ни то*Лист*\n";
  ToolRun enc = EncodeText("\xEF\xBB\xBF" + plain);  // a BOM is dropped
  ASSERT_EQ(enc.status, 0) << enc.err;
  EXPECT_EQ(enc.out.substr(enc.out.size() - 2), "\r\n");
  FakeFileSystem fs;
  fs.files["bank.txt"] = enc.out;
  std::ostringstream out, err;
  EXPECT_EQ(Decode(fs, "bank.txt", out, err), 0);
  EXPECT_EQ(out.str(), plain);
}

TEST(BankTool, EncodeRefusesLinesItCannotStoreAndWritesNothing) {
  struct Case {
    std::string input;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"ok*\nгалочка ✓*\n", "line 2: character ✓ (U+2713) is not in Windows-1251\nnothing written\n"},
      {"Ќ*\n", "line 1: character Ќ (byte 0x8D) would be stored as byte 13, which ends a line\nnothing written\n"},
      {"ok*\nЉ*\n", "line 2: character Љ (byte 0x8A) would be stored as byte 10, which ends a line\nnothing written\n"},
      {"љ*\n", "line 1: character љ (byte 0x9A) would be stored as byte 26, which ends the file\nnothing written\n"},
      {"bad \xC3(*\n", "line 1: malformed UTF-8\nnothing written\n"},
  };
  for (const auto& c : cases) {
    ToolRun r = EncodeText(c.input);
    EXPECT_EQ(r.status, 1) << c.input;
    EXPECT_EQ(r.out, "") << c.input;
    EXPECT_EQ(r.err, c.error) << c.input;
  }
}

TEST(BankTool, CheckReportsEveryLineThatMisbehavesInPlay) {
  FakeFileSystem fs;
  fs.files["bank.txt"] = testing::Bank({
                             "Хороший?*n*#да*нет*может*никак*",
                             "Без пометки?*n*да*нет*может*никак*",
                             "Две пометки?*n*#да*#нет*может*никак*",
                             "Мало полей?*n*#да*нет*может*",
                             "Хороший?*n*#да*нет*может*никак*",
                             "",
                             "*n*#да**может*никак*",
                         }) +
                         testing::Bank({"Лишний?*n*#да*нет*может*никак*"});
  std::ostringstream out;
  EXPECT_EQ(Check(fs, "bank.txt", 2, out), 1);
  EXPECT_EQ(out.str(),
            "bank.txt: 8 lines, 2 blocks of 4 lines\n"
            "problem: line 2: no answer is marked with '#'\n"
            "problem: line 3: 2 answers are marked with '#'\n"
            "problem: line 4: only 5 of 6 fields are closed by '*'\n"
            "problem: line 5: the same question as line 1\n"
            "problem: line 6: empty line: the question before it is shown again\n"
            "problem: line 7: the question is empty\n"
            "problem: line 7: answer B is empty\n"
            "7 problems\n");
}

TEST(BankTool, CheckTellsUndrawnLinesAndShortBlocks) {
  struct Case {
    int lines, blocks;
    int status;
    std::string report;
  };
  auto bank = [](int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("В" + std::to_string(i) + "?*n*#да*нет*может*никак*");
    return testing::Bank(lines);
  };
  const std::vector<Case> cases = {
      {12, 5, 0, "b: 12 lines, 5 blocks of 2 lines\nnote: lines 11 to 12 lie past the last block: no game draws them\nok\n"},
      {35, 10, 1,
       "b: 35 lines, 10 blocks of 4 lines\nproblem: the blocks cover 40 lines but the bank has 35: lines 36 to 40 are "
       "read as empty questions\n1 problems\n"},
      {2, 5, 1,
       "b: 2 lines, 5 blocks of 0 lines\nnote: lines 1 to 2 lie past the last block: no game draws them\nproblem: the bank has 2 lines, too few for 5 blocks: every question of this "
       "bank repeats an earlier one\n1 problems\n"},
      {20, 5, 0, "b: 20 lines, 5 blocks of 4 lines\nok\n"},
  };
  for (const auto& c : cases) {
    FakeFileSystem fs;
    fs.files["b"] = bank(c.lines);
    std::ostringstream out;
    EXPECT_EQ(Check(fs, "b", c.blocks, out), c.status) << c.lines;
    EXPECT_EQ(out.str(), c.report);
  }
}

TEST(BankTool, DecodeMarksBytesThatAreNoCharacter) {
  FakeFileSystem fs;
  fs.files["b"] = testing::Stored("a") + std::string(1, static_cast<char>(0x80 + 1)) + "\r\n";  // plain byte 1
  std::ostringstream out, err;
  EXPECT_EQ(Decode(fs, "b", out, err), 1);
  EXPECT_EQ(out.str(), "a\xEF\xBF\xBD\n");
  EXPECT_EQ(err.str(), "line 1: byte 0x01 is no character; written as U+FFFD\n");
}

TEST(BankTool, DrawPrintsTheFifteenQuestionsOfANewList) {
  FakeFileSystem fs;
  fs.files["bank0.txt"] = testing::NumberedBank("f", 5);
  fs.files["bank.txt"] = testing::NumberedBank("s", 10);
  testing::FakeRandom random;
  std::ostringstream out, err;
  EXPECT_EQ(Draw(fs, random, out, err), 0) << err.str();
  const std::string printed = out.str();
  EXPECT_EQ(printed.substr(0, 46), "f1*note*#right1*b*c*d*\nf2*note*#right2*b*c*d*\n");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 15);
  EXPECT_TRUE(fs.files.count("spisok.txt"));

  fs.files.erase("bank.txt");
  std::ostringstream out2, err2;
  EXPECT_EQ(Draw(fs, random, out2, err2), 1);
  EXPECT_EQ(err2.str(), "bank.txt: File not found\n");
}

}  // namespace
}  // namespace kv::tool
