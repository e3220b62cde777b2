#include "GameFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An installed data folder as the package lays it out, and a player's folder that is not there yet.
class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kv-game-folder-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    installed_ = root_ / "usr/share/games/kvizarij";
    for (const char* name : {"bank0.txt", "bank.txt", "forhim2.wav", "vin.wav", "images/start.jpg",
                             "images/start@2x.jpg"}) {
      Write(installed_ / name, std::string("installed ") + name);
    }
    user_ = root_ / "home/.local/share/kvizarij";
  }
  void TearDown() override { fs::remove_all(root_); }

  void ExpectLinkedToInstalled(const std::string& name) {
    EXPECT_TRUE(fs::is_symlink(user_ / name)) << name;
    EXPECT_EQ(fs::read_symlink(user_ / name), installed_ / name) << name;
  }

  fs::path root_, installed_, user_;
};

TEST_F(GameFolderTest, AFirstStartMakesTheFolderWithALinkToEveryInstalledFile) {
  GameFolder(installed_, user_).Fill();
  for (const char* name : {"bank0.txt", "bank.txt", "forhim2.wav", "vin.wav", "images/start.jpg",
                           "images/start@2x.jpg"}) {
    ExpectLinkedToInstalled(name);
  }
  // A real folder of links: one picture can be replaced without touching the installed ones.
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(user_ / "images")));
  EXPECT_TRUE(GameFolder::HoldsGameFiles(user_));
}

TEST_F(GameFolderTest, ThePlayersOwnFilesAndLinksAreNeverTouched) {
  Write(user_ / "bank.txt", "my own bank");
  Write(user_ / "images/start.jpg", "my own picture");
  Write(root_ / "my-music.wav", "my own music");
  fs::create_symlink(root_ / "my-music.wav", user_ / "forhim2.wav");

  GameFolder(installed_, user_).Fill();

  EXPECT_FALSE(fs::is_symlink(user_ / "bank.txt"));
  EXPECT_EQ(Read(user_ / "bank.txt"), "my own bank");
  EXPECT_EQ(Read(user_ / "images/start.jpg"), "my own picture");
  EXPECT_EQ(fs::read_symlink(user_ / "forhim2.wav"), root_ / "my-music.wav");
  ExpectLinkedToInstalled("bank0.txt");
  ExpectLinkedToInstalled("images/start@2x.jpg");
  EXPECT_EQ(Read(installed_ / "bank.txt"), "installed bank.txt");
}

TEST_F(GameFolderTest, AMissingLinkAndALinkThatLeadsNowhereArePutBack) {
  GameFolder(installed_, user_).Fill();
  fs::remove(user_ / "bank0.txt");
  fs::remove(user_ / "images/start.jpg");
  fs::remove(user_ / "vin.wav");
  fs::create_symlink(root_ / "old/usr/share/games/kvizarij/vin.wav", user_ / "vin.wav");

  GameFolder(installed_, user_).Fill();

  ExpectLinkedToInstalled("bank0.txt");
  ExpectLinkedToInstalled("images/start.jpg");
  ExpectLinkedToInstalled("vin.wav");
}

TEST_F(GameFolderTest, AFolderThatCannotBeMadeIsReportedWithItsPathAndReason) {
  Write(root_ / "home/.local", "a file where a folder should be");
  try {
    GameFolder(installed_, user_).Fill();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Не удаётся создать папку игры " + (root_ / "home/.local").string() + ": Not a directory");
  }
}

TEST_F(GameFolderTest, AFolderHoldsTheGameWithBothBanksAndThePictureFolder) {
  struct Case {
    std::vector<std::string> files;
    bool holds;
  };
  const std::vector<Case> cases = {
      {{"bank0.txt", "bank.txt", "images/start.jpg"}, true},
      {{"bank0.txt", "bank.txt", "images/start.jpg", "forhim2.wav"}, true},
      {{"bank0.txt", "bank.txt"}, false},
      {{"bank0.txt", "bank.txt", "images"}, false},  // a file named images
      {{"bank.txt", "images/start.jpg"}, false},
      {{"bank0.txt", "images/start.jpg"}, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const fs::path folder = root_ / ("case" + std::to_string(i));
    fs::create_directories(folder);
    for (const std::string& name : cases[i].files) Write(folder / name, "x");
    EXPECT_EQ(GameFolder::HoldsGameFiles(folder), cases[i].holds) << "case " << i;
  }
}

TEST(GameFolderPlace, ThePlayersFolderFollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path folder;
  };
  const std::vector<Case> cases = {
      {"/data", "/home/p", "/data/kvizarij"},
      {nullptr, "/home/p", "/home/p/.local/share/kvizarij"},
      {"", "/home/p", "/home/p/.local/share/kvizarij"},
      {"relative/data", "/home/p", "/home/p/.local/share/kvizarij"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameFolder::UserFolder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
  }
}

TEST(GameFolderPlace, TheDataIsFoundBesideTheProgramWhereverTheTreeLies) {
  EXPECT_EQ(GameFolder::InstalledData("/usr/games"), "/usr/share/games/kvizarij");
  EXPECT_EQ(GameFolder::InstalledData("/home/p/unpacked/usr/games"), "/home/p/unpacked/usr/share/games/kvizarij");
}

}  // namespace
}  // namespace kv
