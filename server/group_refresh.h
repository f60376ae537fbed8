// The server's half of the group catalogue: level counts from the group list at start-up and the
// names of a group met for the first time. The catalogue itself knows nothing of the server; it
// is handed decoded payloads and a names source.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "data/groups.h"
#include "server/http_client.h"

namespace grubnik::server {

// False when the list could not be fetched; the catalogue's counts then stay as they were.
bool RefreshGroupsFromServer(THTTPClient& client, data::TGrpInfos& groups);

// The German and English names in a group-names payload; nothing when it holds fewer.
[[nodiscard]] std::optional<data::GroupNames> ReadGroupNames(std::span<const std::uint8_t> payload);
// Asks `client` (which must outlive the source) for a group's names.
[[nodiscard]] data::GroupNamesSource ServerGroupNames(THTTPClient& client);

}  // namespace grubnik::server
