// What the operator puts on the server: groups, level files and the launcher's files, from the
// admin command line or from a content folder read at start.
//
// A content folder is a level bundle as the build makes it for the game (build/levels): the
// manifest "groups.txt" and level files named "Level-GGGG-LLLLL.zkv3". Level files whose
// payload changed are published again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "gameserver/storage.h"

namespace grubnik::gameserver {

struct ContentResult {
    int Groups = 0;
    int LevelsPublished = 0;
    std::string Error;  // empty on success

    [[nodiscard]] bool Ok() const { return Error.empty(); }
};

// Names in UTF-8; they are stored in code page 1252 as the game reads them.
[[nodiscard]] ContentResult AddGroup(Storage& storage, std::int32_t number,
                                     const std::string& nameDE, const std::string& nameEN,
                                     std::int32_t levelCount);
// Publishes a level file (a protected container under the content password) at `now`, unless
// the same payload is published already. Raises its group's level count to the level's number.
[[nodiscard]] ContentResult PublishLevel(Storage& storage, const std::filesystem::path& file,
                                         std::int64_t now);
[[nodiscard]] ContentResult PublishFile(Storage& storage, const std::string& name,
                                        const std::filesystem::path& file);
[[nodiscard]] ContentResult ImportContentFolder(Storage& storage,
                                                const std::filesystem::path& folder,
                                                std::int64_t now);

}  // namespace grubnik::gameserver
