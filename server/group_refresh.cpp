/*
 * Fetches the group list and the names of single groups through the HTTP client; the list payload
 * goes undecoded to the catalogue, while names are decoded here first.
 */
#include "server/group_refresh.h"

#include <string>

#include "data/value_stream.h"
#include "server/requests.h"

namespace grubnik::server {

bool RefreshGroupsFromServer(THTTPClient& client, data::TGrpInfos& groups) {
    Bytes payload;
    if (!GroupList(client, payload)) return false;
    groups.RefreshFromList(payload);
    return true;
}

std::optional<data::GroupNames> ReadGroupNames(std::span<const std::uint8_t> payload) {
    data::ValueReader in(payload);
    data::GroupNames names;
    names.NameDE = in.ReadString();
    names.NameEN = in.ReadString();
    if (!in.Ok()) return std::nullopt;
    return names;
}

data::GroupNamesSource ServerGroupNames(THTTPClient& client) {
    // Each call sends its own request, as nothing is cached here; a failed fetch and an unreadable
    // payload both give nothing.
    return [&client](std::int32_t group) -> std::optional<data::GroupNames> {
        Bytes payload;
        if (!GroupNames(client, group, payload)) return std::nullopt;
        return ReadGroupNames(payload);
    };
}

}  // namespace grubnik::server
