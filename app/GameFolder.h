#pragma once
// Where the game runs. The game reads and writes its files in the working directory; an installed
// game cannot write beside its data, so it runs in a folder of the player's own, filled with links
// to the installed banks, pictures and sounds. A file the player put there instead of a link wins.
#include <filesystem>

namespace kv {

class GameFolder {
 public:
  // installed: the game's data beside the program; user: the player's folder.
  GameFolder(std::filesystem::path installed, std::filesystem::path user);

  // Makes the player's folder (and its parents) and links in every installed file the player has
  // nothing of their own for. A link that leads nowhere (the package was removed or moved) is put
  // back; the player's files and the player's working links are never touched. Pictures are
  // linked one by one inside a real "images" folder, so that one picture can be replaced.
  // Throws std::runtime_error with the text for the error box.
  void Fill() const;

  const std::filesystem::path& User() const { return user_; }

  // The folder already holds the game: "bank0.txt", "bank.txt" and the folder "images". Sounds are
  // not asked for, so that a folder without its music still runs there and says what is missing.
  static bool HoldsGameFiles(const std::filesystem::path& folder);
  // $XDG_DATA_HOME/kvizarij when that is an absolute path, else $HOME/.local/share/kvizarij;
  // empty when neither is usable.
  static std::filesystem::path UserFolder(const char* xdgDataHome, const char* home);
  // The data folder relative to the program's own folder, as installed: no prefix is built in.
  static std::filesystem::path InstalledData(const std::filesystem::path& programFolder);

  // The whole decision at start-up: stays in the working directory when there is no installed data
  // (a build tree) or when it holds the game and is not the player's folder; otherwise fills the
  // player's folder and enters it.
  static void EnterForThisProcess();

 private:
  void FillFolder(const std::filesystem::path& from, const std::filesystem::path& to) const;

  std::filesystem::path installed_;
  std::filesystem::path user_;
};

}  // namespace kv
