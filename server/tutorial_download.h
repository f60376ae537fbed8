// The tutorial levels come from the server: at every start the game asks for those newer than
// its last download ("Tutorial.opt" in LevelDir: the highest number received, its modification
// time the reference), stores them as level files, registers them with the catalogue and opens
// every known tutorial level for every player. The shell shows the returned message.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/folders.h"
#include "data/groups.h"
#include "data/players.h"
#include "server/http_client.h"

namespace grubnik::server {

// A message box's title and lines, UTF-8.
struct MessageText {
    std::string Title;
    std::vector<std::string> Lines;
};

// Unix seconds of Tutorial.opt's modification time; that of day 0 (1899-12-30) without it.
[[nodiscard]] std::int64_t TutorialReferenceTime(const data::Folders& folders);
// The number in Tutorial.opt's first line; 0 when missing or not a number.
[[nodiscard]] std::int32_t KnownTutorialLevels(const data::Folders& folders);

// Stores the levels of a decoded tutorial package and returns the highest level number stored
// (0 when none); nothing when the payload is not a tutorial package or breaks off.
[[nodiscard]] std::optional<std::int32_t> StoreTutorialLevels(std::span<const std::uint8_t> payload,
                                                              const data::Folders& folders,
                                                              data::TGrpInfos& groups,
                                                              const data::GroupNamesSource& names);
// Fetches the package, stores it and records the highest number in Tutorial.opt.
[[nodiscard]] std::optional<std::int32_t> DownloadTutorialLevels(THTTPClient& client,
                                                                 const data::Folders& folders,
                                                                 data::TGrpInfos& groups);

// The message for the new levels known + 1 to highest; `groupName` UTF-8.
[[nodiscard]] MessageText NewTutorialLevelsMessage(bool english, std::int32_t known,
                                                   std::int32_t highest,
                                                   std::string_view groupName);

struct TutorialCheck {
    std::int32_t Known = 0;              // the tutorial levels now open to every player
    std::optional<MessageText> Message;  // set when new levels arrived
};
// Once per start; `reachable` is null when the server did not answer at start-up.
TutorialCheck CheckForNewTutorialLevels(THTTPClient* reachable, const data::Folders& folders,
                                        data::TGrpInfos& groups, data::TUserInfos& players,
                                        bool english);

}  // namespace grubnik::server
