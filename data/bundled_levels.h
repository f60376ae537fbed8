// The level files that ship with the game: found beside the program, installed into LevelDir at
// start-up and entered into the group catalogue and every player's progress.
// Usage, after the catalogue and the players file are loaded:
//   InstallBundledLevels(FindBundleDir(programPath), folders.LevelDir(), groups, players);
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/groups.h"
#include "data/players.h"

namespace grubnik::data {

// The bundle's list of groups, beside the level files.
inline constexpr std::string_view BundleManifestName = "groups.txt";

// One group of the bundle: its number and names (UTF-8, as the manifest holds them) and the
// highest level number among its files present in the bundle (0: none).
struct BundledGroup {
    std::int32_t Number = 0;
    std::string NameDE;
    std::string NameEN;
    std::int32_t LevelCount = 0;
};

struct BundleManifest {
    std::vector<BundledGroup> Groups;
    std::string Error;  // empty when the manifest was read

    [[nodiscard]] bool Ok() const { return Error.empty(); }
};

// $GRUBNIK_BUNDLE_DIR when set and non-empty; else the build tree's levels/ beside the folder of
// the program file (`programPath`, absolute), or the installed share/grubnik3/levels; empty when
// neither holds a manifest.
[[nodiscard]] std::filesystem::path FindBundleDir(const std::filesystem::path& programPath);

// The manifest of `bundleDir` with each group's level count taken from the files present.
[[nodiscard]] BundleManifest ReadBundleManifest(const std::filesystem::path& bundleDir);

struct BundleInstallResult {
    int LevelsCopied = 0;
    int PlayersTouched = 0;  // real players that gained or widened a progress entry
    std::string Error;       // empty when everything was installed; the game runs on either way

    [[nodiscard]] bool Ok() const { return Error.empty(); }
};

// Copies every bundled level that LevelDir lacks or holds in an older version, registers the
// bundled levels in the catalogue (names and level counts from the bundle where the catalogue has
// none of its own) and gives every player a progress entry for each catalogue group. Saves the
// players and groups files when anything changed. An unreadable manifest changes nothing.
BundleInstallResult InstallBundledLevels(const std::filesystem::path& bundleDir,
                                         const std::filesystem::path& levelDir, TGrpInfos& groups,
                                         TUserInfos& players);

}  // namespace grubnik::data
