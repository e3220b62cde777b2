// The generator itself: a build draws the same bytes every time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Draw(const fs::path& into) {
  // Bounded, so that a hanging generator fails the test instead of holding it.
  const std::string command = "timeout 60 \"" KV_ART_TOOL "\" --images \"" + (into / "images").string() +
                              "\" --stored-source \"" + (into / "Stored.cpp").string() + "\" 2>/dev/null";
  return std::system(command.c_str());
}

TEST(ArtGenerator, DrawsTheSameBytesEveryRun) {
  const fs::path root = fs::temp_directory_path() / ("kv-art-test-" + std::to_string(::getpid()));
  fs::remove_all(root);
  ASSERT_EQ(Draw(root / "first"), 0);
  ASSERT_EQ(Draw(root / "second"), 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(root / "first" / "images")) {
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(Slurp(entry.path()), Slurp(root / "second" / "images" / entry.path().filename()));
    ++files;
  }
  EXPECT_EQ(files, 2 * 55);  // each picture and its twin at twice the size
  EXPECT_EQ(Slurp(root / "first" / "Stored.cpp"), Slurp(root / "second" / "Stored.cpp"));
  // Matches what the build put into the game folder.
  EXPECT_EQ(Slurp(root / "first" / "images" / "vara.jpg"), Slurp(fs::path(KV_IMAGES_DIR) / "vara.jpg"));
  EXPECT_EQ(Slurp(root / "first" / "images" / "vara@2x.jpg"), Slurp(fs::path(KV_IMAGES_DIR) / "vara@2x.jpg"));
  fs::remove_all(root);
}

TEST(ArtGenerator, RefusesAnUnknownOptionWithAnError) {
  const std::string command = "timeout 60 \"" KV_ART_TOOL "\" --colours red >/dev/null 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace kv::test
