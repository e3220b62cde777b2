#include "Cp1251.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Cp1251, RoundTripsEveryCharacterOfTheCodePage) {
  std::string all;
  for (int b = 1; b < 256; ++b)
    if (b != 0x98) all.push_back(static_cast<char>(b));
  auto back = Utf8ToCp1251(Cp1251ToUtf8(all));
  ASSERT_EQ(back.error, "");
  EXPECT_EQ(back.text, all);
}

TEST(Cp1251, CompileTimeLiteralsMatchTheRuntimeConversion) {
  EXPECT_EQ("Вопрос № "_cp1251, Utf8ToCp1251("Вопрос № ").text);
  EXPECT_EQ("Вопрос № "_cp1251, std::string_view("\xC2\xEE\xEF\xF0\xEE\xF1 \xB9 "));
}

TEST(Cp1251, RefusesCharactersOutsideTheCodePageAndBrokenUtf8) {
  struct Case {
    std::string in;
    std::string error;
    std::size_t offset;
  };
  const std::vector<Case> cases = {
      {"ok ✓", "character ✓ (U+2713) is not in Windows-1251", 3},
      {"abc\xD0", "malformed UTF-8", 3},
      {"\xFF", "malformed UTF-8", 0},
      {"日本", "character 日 (U+65E5) is not in Windows-1251", 0},
  };
  for (const auto& c : cases) {
    auto r = Utf8ToCp1251(c.in);
    EXPECT_EQ(r.error, c.error) << c.in;
    EXPECT_EQ(r.error_offset, c.offset) << c.in;
  }
}

}  // namespace
}  // namespace kv
