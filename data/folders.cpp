// The folder rule of this platform and the fixed layout below the base folder.
#include "data/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "data/file_names.h"

namespace grubnik::data {
namespace {

// Works out where the game's files lie and builds their paths. FindBaseDir takes the user's data
// folder from the environment, with the home folder as fallback, and the Folders constructor
// derives the other folders from it once, so a later change of the environment does not move an
// existing instance. The file methods only join names to these folders; creating folders is left
// to MakeFolder.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// $HOME, or the password database when the environment lacks it (as under some services).
std::filesystem::path HomeDir() {
    if (auto home = Environment("HOME"); !home.empty()) return home;
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // A user without an entry also gives 0, but leaves found null, so both are tested. The strings
    // of entry lie in buffer; the returned path copies the text before buffer is gone.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return ".";
}

std::filesystem::path UserDataDir() {
    if (auto base = Environment("GRUBNIK_BASE_DIR"); !base.empty()) return base;
    // Relative values are invalid by the XDG rules and would move with the working folder.
    const std::filesystem::path xdg = Environment("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg;
    return HomeDir() / ".local" / "share";
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The state afterwards decides, because create_directories also returns false for a folder
    // that already exists.
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::filesystem::path FindBaseDir() {
    // The empty last part adds the closing separator.
    return UserDataDir() / "Tessaly" / "";
}

Folders::Folders() : Folders(FindBaseDir()) {}

// Members are initialised in the order the class declares them, and each folder is built from an
// earlier one, so that order must stay.
Folders::Folders(std::filesystem::path baseDir)
    : baseDir_(std::move(baseDir)),
      installDir_(baseDir_ / "Grubnik" / ""),
      dataDir_(installDir_ / "Data" / ""),
      levelDir_(installDir_ / "Level" / ""),
      tutorialOptFile_(levelDir_ / "Tutorial.opt") {
    static_cast<void>(MakeFolder(baseDir_));
}

bool Folders::CreateGameFolders() const {
    // Both folders are tried before the results are joined, so a failure of the first does not
    // skip the second.
    const bool dataMade = MakeFolder(dataDir_);
    const bool levelMade = MakeFolder(levelDir_);
    return dataMade && levelMade;
}

std::filesystem::path Folders::UserFile() const {
    return dataDir_ / "User.dat";
}

std::filesystem::path Folders::UsersFile() const {
    return dataDir_ / "Users.dat";
}

std::filesystem::path Folders::UsersBackupFile(int index) const {
    return dataDir_ / ("Users" + std::to_string(index) + ".dat");
}

std::filesystem::path Folders::DisplayFile() const {
    return dataDir_ / "Display.dat";
}

std::filesystem::path Folders::GroupsFile() const {
    return dataDir_ / "Groups.dat";
}

std::filesystem::path Folders::LevelFile(std::int32_t group, std::int32_t level) const {
    return levelDir_ / LevelFileName(group, level);
}

std::filesystem::path Folders::ScoreFile(std::int32_t group, std::int32_t level) const {
    return dataDir_ / ScoreFileName(group, level);
}

}  // namespace grubnik::data
