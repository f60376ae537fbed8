// Where the game keeps its files: one base folder below the user's data folder, the fixed layout
// beneath it and every data file name. The caller keeps one instance for the whole run.
#pragma once

#include <cstdint>
#include <filesystem>

namespace grubnik::data {

// $GRUBNIK_BASE_DIR when set and non-empty, else $XDG_DATA_HOME, else ~/.local/share; then
// "Tessaly/". Read from the environment on every call.
std::filesystem::path FindBaseDir();

class Folders {
public:
    // Finds the base folder once and creates it with its parents. A failure is not reported
    // here: it shows up later as failing reads and writes.
    Folders();
    // The same layout below a given base folder (the one that ends in "Tessaly/").
    explicit Folders(std::filesystem::path baseDir);

    // Every folder ends with a separator, so that names append to it as they are.
    [[nodiscard]] const std::filesystem::path& BaseDir() const { return baseDir_; }
    [[nodiscard]] const std::filesystem::path& InstallDir() const { return installDir_; }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir_; }
    [[nodiscard]] const std::filesystem::path& LevelDir() const { return levelDir_; }
    [[nodiscard]] const std::filesystem::path& TutorialOptFile() const { return tutorialOptFile_; }

    // Creates DataDir and LevelDir with their parents; false when either is not a folder after.
    [[nodiscard]] bool CreateGameFolders() const;

    // The account file.
    [[nodiscard]] std::filesystem::path UserFile() const;
    // The players file and its ten numbered backups (0..9).
    [[nodiscard]] std::filesystem::path UsersFile() const;
    [[nodiscard]] std::filesystem::path UsersBackupFile(int index) const;
    // Each player's window scale and fullscreen choice.
    [[nodiscard]] std::filesystem::path DisplayFile() const;
    // The group catalogue.
    [[nodiscard]] std::filesystem::path GroupsFile() const;
    [[nodiscard]] std::filesystem::path LevelFile(std::int32_t group, std::int32_t level) const;
    [[nodiscard]] std::filesystem::path ScoreFile(std::int32_t group, std::int32_t level) const;

private:
    std::filesystem::path baseDir_;
    std::filesystem::path installDir_;
    std::filesystem::path dataDir_;
    std::filesystem::path levelDir_;
    std::filesystem::path tutorialOptFile_;
};

}  // namespace grubnik::data
