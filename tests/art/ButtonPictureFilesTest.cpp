// The 55 pictures the game reads from its "images" folder, as the build drew them, and their
// twins drawn at twice the size for high-density screens.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "FileNames.h"
#include "JpegDecoder.h"
#include "PictureProbe.h"

namespace kv::test {
namespace {

std::string ImagePath(const std::string& name) { return std::string(KV_IMAGES_DIR) + "/" + name; }

PictureProbe Load(const std::string& name) { return PictureProbe(LoadJpegFile(ImagePath(name))); }

struct FileCase {
  const char* name;
  int width, height;
};

// Each file at the size of the picture of the control that shows it.
constexpr std::array<FileCase, 55> kFiles{{
    {"start.jpg", 50, 21},      {"start2.jpg", 50, 21},     {"start3.jpg", 50, 21},
    {"about.jpg", 85, 21},      {"about2.jpg", 85, 21},     {"about3.jpg", 85, 21},
    {"auhtors.jpg", 71, 21},    {"auhtors2.jpg", 71, 21},   {"auhtors3.jpg", 71, 21},
    {"edit.jpg", 117, 21},      {"edit2.jpg", 117, 21},     {"edit3.jpg", 117, 21},
    {"min.jpg", 18, 18},        {"min2.jpg", 18, 18},       {"min3.jpg", 18, 18},
    {"close.jpg", 18, 18},      {"close2.jpg", 18, 18},     {"close3.jpg", 18, 18},
    {"exit.jpg", 82, 50},       {"exit2.jpg", 82, 50},      {"exit3.jpg", 82, 50},
    {"fifty.jpg", 82, 51},      {"fifty2.jpg", 82, 51},     {"fifty3.jpg", 82, 51},
    {"fifty4.jpg", 82, 51},     {"tel.jpg", 82, 51},        {"tel2.jpg", 82, 51},
    {"tel3.jpg", 82, 51},       {"tel4.jpg", 82, 51},       {"piple.jpg", 82, 51},
    {"piple2.jpg", 82, 51},     {"piple3.jpg", 82, 51},     {"piple4.jpg", 82, 51},
    {"vara.jpg", 283, 43},      {"vara1.jpg", 283, 43},     {"vara11.jpg", 283, 43},
    {"vara2.jpg", 283, 43},     {"vara3.jpg", 283, 43},     {"varb.jpg", 283, 43},
    {"varb1.jpg", 283, 43},     {"varb11.jpg", 283, 43},    {"varb2.jpg", 283, 43},
    {"varc.jpg", 283, 43},      {"varc1.jpg", 283, 43},     {"varc11.jpg", 283, 43},
    {"varc2.jpg", 283, 43},     {"varc3.jpg", 283, 43},     {"vard.jpg", 283, 43},
    {"vard1.jpg", 283, 43},     {"vard11.jpg", 283, 43},    {"vard2.jpg", 283, 43},
    {"vard3.jpg", 283, 43},     {"sound_on.jpg", 45, 36},   {"sound_on1.jpg", 45, 36},
    {"sound_off.jpg", 45, 36},
}};

std::string Twin(const char* name) { return files::HighDensityName(name); }

TEST(ButtonPictureFiles, EveryFileDecodesAtTheSizeItsControlShowsAndItsTwinAtTwiceThat) {
  for (const FileCase& file : kFiles) {
    for (int scale : {1, 2}) {
      const std::string name = scale == 1 ? std::string(file.name) : Twin(file.name);
      SCOPED_TRACE(name);
      try {
        const PictureProbe picture = Load(name);
        EXPECT_EQ(picture.width(), file.width * scale);
        EXPECT_EQ(picture.height(), file.height * scale);
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    }
  }
}

// Each twin, averaged over its 2 x 2 blocks, is its picture: the same drawing, only finer.
TEST(ButtonPictureFiles, EachTwinIsItsPictureDrawnFiner) {
  for (const FileCase& file : kFiles) {
    SCOPED_TRACE(file.name);
    const PictureProbe single = Load(file.name);
    const PictureProbe dense = Load(Twin(file.name));
    ASSERT_EQ(dense.width(), 2 * single.width());
    double difference = 0;
    for (int y = 0; y < single.height(); ++y) {
      for (int x = 0; x < single.width(); ++x) {
        const Colour one = single.At(x, y);
        int r = 0, g = 0, b = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) {
            const Colour c = dense.At(2 * x + dx, 2 * y + dy);
            r += c.r, g += c.g, b += c.b;
          }
        difference += std::abs(r / 4.0 - one.r) + std::abs(g / 4.0 - one.g) + std::abs(b / 4.0 - one.b);
      }
    }
    // Mean over the channels, 0 to 255. Letters are hinted to each size's own pixels, so small
    // words (the menu strips) differ most, about 13; a shifted or other drawing gives far more.
    EXPECT_LT(difference / (3.0 * single.width() * single.height()), 16.0);
  }
}

TEST(ButtonPictureFiles, TheFolderHoldsExactlyTheNamedFilesAndTheirTwins) {
  std::set<std::string> expected;
  for (const FileCase& file : kFiles) expected.insert(file.name);
  ASSERT_EQ(expected.size(), kFiles.size()) << "a name appears twice in the table";
  for (const FileCase& file : kFiles) expected.insert(Twin(file.name));
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(KV_IMAGES_DIR)) {
    found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, expected);
}

// Rest, hover and pressed pictures of one button.
struct StateCase {
  const char* rest;
  const char* hover;
  const char* pressed;
};
constexpr std::array<StateCase, 14> kStates{{
    {"start.jpg", "start2.jpg", "start3.jpg"},
    {"about.jpg", "about2.jpg", "about3.jpg"},
    {"auhtors.jpg", "auhtors2.jpg", "auhtors3.jpg"},
    {"edit.jpg", "edit2.jpg", "edit3.jpg"},
    {"min.jpg", "min2.jpg", "min3.jpg"},
    {"close.jpg", "close2.jpg", "close3.jpg"},
    {"exit.jpg", "exit2.jpg", "exit3.jpg"},
    {"fifty.jpg", "fifty2.jpg", "fifty3.jpg"},
    {"tel.jpg", "tel2.jpg", "tel3.jpg"},
    {"piple.jpg", "piple2.jpg", "piple3.jpg"},
    {"vara.jpg", "vara1.jpg", "vara11.jpg"},
    {"varb.jpg", "varb1.jpg", "varb11.jpg"},
    {"varc.jpg", "varc1.jpg", "varc11.jpg"},
    {"vard.jpg", "vard1.jpg", "vard11.jpg"},
}};

TEST(ButtonPictureFiles, HoverIsLighterThanRestAndPressedDarkerThanHover) {
  constexpr double kVisibleStep = 4.0;  // mean lightness, 0 to 255
  for (const StateCase& button : kStates) {
    SCOPED_TRACE(button.rest);
    const double rest = Load(button.rest).Mean().Luma();
    const double hover = Load(button.hover).Mean().Luma();
    const double pressed = Load(button.pressed).Mean().Luma();
    EXPECT_GT(hover, rest + kVisibleStep);
    EXPECT_LT(pressed, hover - kVisibleStep);
  }
}

bool IsCrossRed(Colour c) { return c.r > 170 && c.g < 100 && c.b < 100; }

TEST(ButtonPictureFiles, UsedLifelinesAreCrossedOutInRedAndGreyedWhereAvailableOnesAreBlue) {
  const Box oval{10, 8, 72, 43};
  for (const char* stem : {"fifty", "tel", "piple"}) {
    SCOPED_TRACE(stem);
    const PictureProbe available = Load(std::string(stem) + ".jpg");
    const PictureProbe used = Load(std::string(stem) + "4.jpg");
    EXPECT_EQ(available.Count(oval, IsCrossRed), 0);
    EXPECT_GT(used.Count(oval, IsCrossRed), 150);
    const MeanColour blue = available.Mean(oval);
    EXPECT_GT(blue.b, blue.r + 40);
    // Away from the cross the used oval is grey.
    const int greyish = used.Count(oval, [](Colour c) { return !IsCrossRed(c) && c.b - c.r < 25; });
    EXPECT_GT(greyish, (oval.right - oval.left) * (oval.bottom - oval.top) / 2);
  }
}

// The caption label's place inside an answer bar: 66..267 for A and C, 64..265 for B and D.
constexpr int kCaptionTop = 11, kCaptionBottom = 36;
Box CaptionBox(char answer) {
  const int left = (answer == 'a' || answer == 'c') ? 66 : 64;
  return {left, kCaptionTop, left + 201, kCaptionBottom};
}

TEST(AnswerPictures, CaptionAreaStaysPlainAndDarkInEveryState) {
  struct Case {
    const char* file;
    char shownOn;  // the answer whose caption lies over it
  };
  const Case cases[] = {
      {"vara.jpg", 'a'},  {"vara1.jpg", 'a'},  {"vara11.jpg", 'a'}, {"vara2.jpg", 'a'}, {"vara3.jpg", 'a'},
      {"vara3.jpg", 'b'}, {"varb.jpg", 'b'},   {"varb1.jpg", 'b'},  {"varb11.jpg", 'b'}, {"varb2.jpg", 'b'},
      {"varc.jpg", 'c'},  {"varc1.jpg", 'c'},  {"varc11.jpg", 'c'}, {"varc2.jpg", 'c'}, {"varc3.jpg", 'c'},
      {"vard.jpg", 'd'},  {"vard1.jpg", 'd'},  {"vard11.jpg", 'd'}, {"vard2.jpg", 'd'}, {"vard3.jpg", 'd'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " under caption " + c.shownOn);
    const PictureProbe picture = Load(c.file);
    const Box box = CaptionBox(c.shownOn);
    // White letters need a dark ground without marks: no light pixel, little spread.
    EXPECT_LE(picture.MaxLuma(box), 130);
    EXPECT_LE(picture.MaxLuma(box) - picture.MinLuma(box), 40);
  }
}

TEST(AnswerPictures, RightIsGreenAndWrongIsRed) {
  for (const char* answer : {"a", "b", "c", "d"}) {
    SCOPED_TRACE(answer);
    const MeanColour right = Load(std::string("var") + answer + "2.jpg").Mean(CaptionBox(answer[0]));
    EXPECT_GT(right.g, right.r + 40);
    EXPECT_GT(right.g, right.b + 40);
  }
  for (const char* wrong : {"vara3.jpg", "varc3.jpg", "vard3.jpg"}) {
    SCOPED_TRACE(wrong);
    const MeanColour red = Load(wrong).Mean(CaptionBox('a'));
    EXPECT_GT(red.r, red.g + 40);
    EXPECT_GT(red.r, red.b + 40);
  }
}

TEST(AnswerPictures, WrongPicturesLeaveTheLetterOutSoThatAShowsRightOnB) {
  // Where "A:" to "D:" stand on the other pictures.
  const Box letter{31, 12, 62, 32};
  for (const char* answer : {"a", "c", "d"}) {
    SCOPED_TRACE(answer);
    const PictureProbe right = Load(std::string("var") + answer + "2.jpg");
    const PictureProbe wrong = Load(std::string("var") + answer + "3.jpg");
    EXPECT_GT(right.MaxLuma(letter) - right.MinLuma(letter), 100) << "the letter box misses the letter";
    EXPECT_LE(wrong.MaxLuma(letter) - wrong.MinLuma(letter), 40);
  }
}

}  // namespace
}  // namespace kv::test
