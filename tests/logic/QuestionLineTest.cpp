#include "QuestionLine.h"

#include <gtest/gtest.h>

#include "BankCodec.h"
#include "BankText.h"
#include "Cp1251.h"

namespace kv {
namespace {

TEST(BankCodec, DecodingIsTheExactInverseOfEncodingForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(bank::DecodeByte(bank::EncodeByte(byte)), byte) << b;
  }
  // The low range ends on 255.
  EXPECT_EQ(bank::DecodeByte(bank::kThreshold - 1), 255);
  EXPECT_EQ(bank::DecodeByte(bank::kThreshold), 0);
}

TEST(BankCodec, NoRussianTextEncodesToALineEndOrTheEndOfFileByte) {
  // Every character a question author may type: ASCII printables, the Cyrillic alphabet with Ё/ё,
  // and the usual typographic marks.
  std::string plain;
  for (int c = 32; c < 127; ++c) plain.push_back(static_cast<char>(c));
  plain += Utf8ToCp1251("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя«»—–№…").text;
  EXPECT_TRUE(bank::EncodeLine(plain).has_value());
}

TEST(DecodeLine, KeepsTheLengthAndLeavesTheScratchSlotEmpty) {
  GameState s;
  s.LineBuffer = testing::Stored("Столица Франции?*note*#Париж*Лион*Ницца*Брест*");
  const std::size_t length = s.LineBuffer.size();
  DecodeLine(s);
  EXPECT_EQ(s.LineBuffer.size(), length);
  EXPECT_EQ(Cp1251ToUtf8(s.LineBuffer), "Столица Франции?*note*#Париж*Лион*Ницца*Брест*");
  EXPECT_TRUE(s.Fields[0].empty());
}

struct SplitCase {
  const char* line;
  std::vector<std::string> fields_1_to_7;  // expected slots 1..7 afterwards, from "old" slots
};

TEST(SplitFields, WritesOnlyTheFieldsTheLineCloses) {
  const std::vector<SplitCase> cases = {
      {"q*n*a*b*c*d*", {"q", "n", "a", "b", "c", "d", "old7"}},
      {"q*n*a*b*c*d*tail", {"q", "n", "a", "b", "c", "d", "old7"}},
      {"q*n*a*b*c*d", {"q", "n", "a", "b", "c", "old6", "old7"}},
      {"", {"old1", "old2", "old3", "old4", "old5", "old6", "old7"}},
      {"no star at all", {"old1", "old2", "old3", "old4", "old5", "old6", "old7"}},
      {"**a**d*", {"", "", "a", "", "d", "old6", "old7"}},
      {"q*n*a*b*c*d*e*", {"q", "n", "a", "b", "c", "d", "e"}},
  };
  for (const auto& c : cases) {
    GameState s;
    for (int i = 1; i <= 7; ++i) s.Fields[i] = "old" + std::to_string(i);
    s.LineBuffer = c.line;
    SplitFields(s);
    std::vector<std::string> got(s.Fields.begin() + 1, s.Fields.begin() + 8);
    EXPECT_EQ(got, c.fields_1_to_7) << c.line;
  }
}

TEST(SplitFields, DropsFieldsPastTheLastSlot) {
  GameState s;
  s.LineBuffer = std::string(600, '*');
  s.Fields[kFieldSlots - 1] = "x";
  SplitFields(s);
  EXPECT_EQ(s.Fields[kFieldSlots - 1], "");
  EXPECT_EQ(s.Fields[0], "");
}

struct MarkCase {
  std::vector<std::string> answers;
  int correct_before;
  int correct_after;
  std::vector<std::string> shown;
};

TEST(AnswerMark, TheLastMarkedAnswerWinsAndEachLosesOneMark) {
  const std::vector<MarkCase> cases = {
      {{"a", "#b", "c", "d"}, 0, 2, {"a", "b", "c", "d"}},
      {{"#a", "b", "#c", "d"}, 0, 3, {"a", "b", "c", "d"}},
      {{"a", "b", "c", "d"}, 4, 4, {"a", "b", "c", "d"}},  // no mark keeps the old answer
      {{"##a", "b", "c", "d"}, 0, 1, {"#a", "b", "c", "d"}},
      {{"a#", "b", "c", "d"}, 2, 2, {"a#", "b", "c", "d"}},
      {{"", "b", "c", "#"}, 0, 4, {"", "b", "c", ""}},
  };
  for (const auto& c : cases) {
    GameState s;
    s.CorrectAnswer = c.correct_before;
    for (int k = 1; k <= 4; ++k) s.Fields[k + 2] = c.answers[k - 1];
    for (int k = 1; k <= 4; ++k) ApplyAnswerMark(s, k);
    EXPECT_EQ(s.CorrectAnswer, c.correct_after) << c.answers[0] << "|" << c.answers[1];
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.Fields[k + 2], c.shown[k - 1]);
  }
}

}  // namespace
}  // namespace kv
