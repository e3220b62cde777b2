#include "GameFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "FileNames.h"
#include "IoError.h"
#include "StartupTexts.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view what, const fs::path& path, int err) {
  throw std::runtime_error(std::string(what) + path.string() + ": " + ReasonForErrno(err));
}

// Makes the folder and its parents; an existing folder (or a link to one) is fine. The error names
// the first folder that could not be made.
void MakeFolder(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return;
  if (!path.parent_path().empty() && path.parent_path() != path) MakeFolder(path.parent_path());
  if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) Fail(startup::kFolderNotMade, path, errno);
  if (!fs::is_directory(path, ec)) Fail(startup::kFolderNotMade, path, ENOTDIR);
}

}  // namespace

GameFolder::GameFolder(fs::path installed, fs::path user) : installed_(std::move(installed)), user_(std::move(user)) {}

void GameFolder::Fill() const {
  MakeFolder(user_);
  FillFolder(installed_, user_);
}

void GameFolder::FillFolder(const fs::path& from, const fs::path& to) const {
  std::error_code ec;
  fs::directory_iterator entries(from, ec);
  if (ec) Fail(startup::kLinkNotMade, from, ec.value());
  for (const fs::directory_entry& entry : entries) {
    const fs::path target = entry.path();
    const fs::path place = to / target.filename();
    fs::file_status own = fs::symlink_status(place, ec);
    if (fs::is_symlink(own) && !fs::exists(place, ec)) {
      // The link leads nowhere: the package was removed, upgraded or moved since.
      if (::unlink(place.c_str()) != 0) Fail(startup::kLinkNotMade, place, errno);
      own = fs::file_status(fs::file_type::not_found);
    }
    if (entry.is_directory(ec)) {
      if (!fs::exists(own)) MakeFolder(place);
      else if (!fs::is_directory(own)) continue;  // the player's own file or link in its place
      FillFolder(target, place);
      continue;
    }
    if (fs::exists(own)) continue;  // the player's own file, or a working link
    if (::symlink(target.c_str(), place.c_str()) != 0) Fail(startup::kLinkNotMade, place, errno);
  }
}

bool GameFolder::HoldsGameFiles(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(folder / files::kFirstBank, ec) && fs::exists(folder / files::kSecondBank, ec) &&
         fs::is_directory(folder / files::kPictureFolder, ec);
}

fs::path GameFolder::UserFolder(const char* xdgDataHome, const char* home) {
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / startup::kUserFolderName;
  if (home && home[0] == '/') return fs::path(home) / startup::kDefaultDataHome / startup::kUserFolderName;
  return {};
}

fs::path GameFolder::InstalledData(const fs::path& programFolder) {
  return (programFolder / KV_DATA_FROM_PROGRAM).lexically_normal();
}

void GameFolder::EnterForThisProcess() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  const fs::path installed = InstalledData(program.parent_path());
  if (!fs::is_directory(installed, ec)) return;  // a build tree: it runs where it was started
  const fs::path user = UserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  const fs::path here = fs::current_path(ec);
  // Started inside the player's own folder, it is still checked and its missing links put back.
  const bool inUserFolder = !user.empty() && fs::equivalent(here, user, ec);
  if (HoldsGameFiles(here) && !inUserFolder) return;
  if (user.empty()) throw std::runtime_error(std::string(startup::kNoHome));
  GameFolder(installed, user).Fill();
  if (::chdir(user.c_str()) != 0) Fail(startup::kFolderNotEntered, user, errno);
}

}  // namespace kv
