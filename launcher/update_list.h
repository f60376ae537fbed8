// The update list the server publishes for the launcher, the names files travel under, and the
// guard that keeps every name from the network inside InstallDir.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/value_stream.h"
#include "launcher/version_record.h"

namespace grubnik::launcher {

struct TUpdateEntry {
    std::string Name;  // relative to InstallDir, "/" between folders
    VersionRecord Version;
    double Date = 0;  // the file's time on the server, days since 1899-12-30 (UTC)
};

struct TUpdateList {
    std::string Header;
    std::vector<TUpdateEntry> Entries;
};

// The value stream of the list (header, then true + entry per file, then false).
[[nodiscard]] data::Bytes WriteUpdateList(const TUpdateList& list);
// Nothing when the stream is damaged or cut short.
[[nodiscard]] std::optional<TUpdateList> ReadUpdateList(std::span<const std::uint8_t> payload);

// The name a file is fetched under: its extension replaced by ".qup", appended when it has none.
[[nodiscard]] std::string QupName(std::string_view name);

// Where a listed file lives, or nothing when the name is empty, absolute, holds a ".." part, or
// would end outside InstallDir once symbolic links in its existing part are followed.
[[nodiscard]] std::optional<std::filesystem::path> ResolveInstallPath(
    const std::filesystem::path& installDir, std::string_view name);

}  // namespace grubnik::launcher
