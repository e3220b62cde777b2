#include "BankTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "BankText.h"
#include "FakeFileSystem.h"
#include "FakeRandom.h"
#include "TextFile.h"

namespace kv::tool {
namespace {

using testing::FakeFileSystem;

// "block k right answers: <counts>" for blocks 1 to n.
std::string BlockLines(int n, const std::string& counts) {
  std::string out;
  for (int b = 1; b <= n; ++b) out += "block " + std::to_string(b) + " right answers: " + counts + "\n";
  return out;
}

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
            "block 1 right answers: A 1, B 0, C 0, D 0\n"
            "block 2 right answers: A 3, B 0, C 0, D 0\n"
            "problem: line 2: no answer is marked with '#'\n"
            "problem: line 3: 2 answers are marked with '#'\n"
            "problem: line 4: only 5 of 6 fields are closed by '*'\n"
            "problem: line 5: the same question as line 1\n"
            "problem: line 6: empty line: the question before it is shown again\n"
            "problem: line 7: the question is empty\n"
            "problem: line 7: answer B is empty\n"
            "problem: block 1: right answers A 1, B 0, C 0, D 0 of 4 lines; each letter should be right in 20-30 % of "
            "them\n"
            "problem: block 2: right answers A 3, B 0, C 0, D 0 of 4 lines; each letter should be right in 20-30 % of "
            "them\n"
            "9 problems\n");
}

TEST(BankTool, CheckTellsUndrawnLinesAndShortBlocks) {
  struct Case {
    int lines, blocks;
    int status;
    std::string report;
  };
  auto bank = [](int n) {  // the right answer goes round A, B, C, D
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back(testing::QuestionMarking("В" + std::to_string(i), (i - 1) % 4));
    return testing::Bank(lines);
  };
  const std::vector<Case> cases = {
      {12, 5, 0,
       "b: 12 lines, 5 blocks of 2 lines\nblock 1 right answers: A 1, B 1, C 0, D 0\nblock 2 right answers: A 0, B 0, C 1, "
       "D 1\nblock 3 right answers: A 1, B 1, C 0, D 0\nblock 4 right answers: A 0, B 0, C 1, D 1\nblock 5 right "
       "answers: A 1, B 1, C 0, D 0\nnote: lines 11 to 12 lie past the last block: no game draws them\nok\n"},
      {35, 10, 1,
       "b: 35 lines, 10 blocks of 4 lines\n" + BlockLines(8, "A 1, B 1, C 1, D 1") +
           "block 9 right answers: A 1, B 1, C 1, D 0\nblock 10 right answers: A 0, B 0, C 0, D 0\n"
           "problem: the blocks cover 40 lines but the bank has 35: lines 36 to 40 are read as empty questions\n"
           "problem: block 9: right answers A 1, B 1, C 1, D 0 of 4 lines; each letter should be right in 20-30 % of "
           "them\nproblem: block 10: right answers A 0, B 0, C 0, D 0 of 4 lines; each letter should be right in "
           "20-30 % of them\n3 problems\n"},
      {2, 5, 1,
       "b: 2 lines, 5 blocks of 0 lines\nnote: lines 1 to 2 lie past the last block: no game draws them\nproblem: the bank has 2 lines, too few for 5 blocks: every question of this "
       "bank repeats an earlier one\n1 problems\n"},
      {20, 5, 0, "b: 20 lines, 5 blocks of 4 lines\n" + BlockLines(5, "A 1, B 1, C 1, D 1") + "ok\n"},
  };
  for (const auto& c : cases) {
    FakeFileSystem fs;
    fs.files["b"] = bank(c.lines);
    std::ostringstream out;
    EXPECT_EQ(Check(fs, "b", c.blocks, out), c.status) << c.lines;
    EXPECT_EQ(out.str(), c.report);
  }
}

// Blocks of 10: 2 and 3 are the counts a letter may have.
TEST(BankTool, CheckHoldsEachLetterToATwentyToThirtyPercentShareOfEachBlock) {
  struct Case {
    std::vector<int> rights;  // per line of a one-block bank, 0 to 3 for A to D
    int status;
    std::string report;
  };
  const std::string header = "b: 10 lines, 1 blocks of 10 lines\n";
  const std::vector<Case> cases = {
      {{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, 0, header + "block 1 right answers: A 3, B 3, C 2, D 2\nok\n"},
      {{0, 1, 2, 3, 0, 1, 2, 3, 0, 0}, 1,
       header + "block 1 right answers: A 4, B 2, C 2, D 2\nproblem: block 1: right answers A 4, B 2, C 2, D 2 of 10 "
                "lines; each letter should be right in 20-30 % of them\n1 problems\n"},
      {{3, 1, 2, 3, 0, 1, 2, 3, 1, 2}, 1,
       header + "block 1 right answers: A 1, B 3, C 3, D 3\nproblem: block 1: right answers A 1, B 3, C 3, D 3 of 10 "
                "lines; each letter should be right in 20-30 % of them\n1 problems\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < c.rights.size(); ++i)
      lines.push_back(testing::QuestionMarking("В" + std::to_string(i), c.rights[i]));
    FakeFileSystem fs;
    fs.files["b"] = testing::Bank(lines);
    std::ostringstream out;
    EXPECT_EQ(Check(fs, "b", 1, out), c.status) << c.report;
    EXPECT_EQ(out.str(), c.report);
  }

  // In a block of 5 no four counts can all be 20-30 %: the counts are shown, nothing is held
  // against the block.
  FakeFileSystem fs;
  fs.files["b"] = testing::Bank({testing::QuestionMarking("a", 0), testing::QuestionMarking("b", 1),
                                 testing::QuestionMarking("c", 2), testing::QuestionMarking("d", 3),
                                 testing::QuestionMarking("e", 0)});
  std::ostringstream out;
  EXPECT_EQ(Check(fs, "b", 1, out), 0);
  EXPECT_EQ(out.str(), "b: 5 lines, 1 blocks of 5 lines\nblock 1 right answers: A 2, B 1, C 1, D 1\nok\n");
}

// A game refuses an over-long line only when it draws it; the tools say where every one is.
TEST(BankTool, EncodeAndCheckWarnAboutEveryOverLongLine) {
  const std::string huge(kMaxLineBytes + 1, 'x');
  ToolRun enc = EncodeText("ok*\n" + huge + "\nfine*\n" + huge + "\n");
  EXPECT_EQ(enc.status, 0);
  EXPECT_EQ(enc.err,
            "warning: line 2: longer than 65536 bytes: a game that draws it stops with an error\n"
            "warning: line 4: longer than 65536 bytes: a game that draws it stops with an error\n");
  EXPECT_EQ(std::count(enc.out.begin(), enc.out.end(), '\n'), 4);

  using testing::QuestionMarking;
  FakeFileSystem fs;
  fs.files["b"] = testing::Bank({QuestionMarking("a", 0), QuestionMarking("b", 1), QuestionMarking("c", 2),
                                 QuestionMarking("d", 3)}) +
                  huge + "\r\n" +
                  testing::Bank({QuestionMarking("e", 0), QuestionMarking("f", 1), QuestionMarking("g", 2)}) + huge +
                  "\r\n";
  fs.read_chunk = 1000;
  std::ostringstream out;
  EXPECT_EQ(Check(fs, "b", 1, out), 1);
  EXPECT_EQ(out.str(),
            "b: 9 lines, 1 blocks of 9 lines\n"
            "block 1 right answers: A 2, B 2, C 2, D 1\n"
            "problem: line 5: longer than 65536 bytes: a game that draws it stops with an error\n"
            "problem: line 9: longer than 65536 bytes: a game that draws it stops with an error\n"
            "2 problems\n");

  std::ostringstream out2;
  EXPECT_EQ(Check(fs, "b", 2, out2), 1);
  EXPECT_EQ(out2.str(),
            "b: 9 lines, 2 blocks of 4 lines\n"
            "block 1 right answers: A 1, B 1, C 1, D 1\n"
            "block 2 right answers: A 1, B 1, C 1, D 0\n"
            "note: lines 9 to 9 lie past the last block: no game draws them\n"
            "warning: line 9: longer than 65536 bytes (no game draws it)\n"
            "problem: line 5: longer than 65536 bytes: a game that draws it stops with an error\n"
            "problem: block 2: right answers A 1, B 1, C 1, D 0 of 4 lines; each letter should be right in 20-30 % of "
            "them\n2 problems\n");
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
