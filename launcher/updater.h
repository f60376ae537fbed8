// The update step of the launcher: fetch the update list, bring every listed file up to date and
// store the program's check data. Any failure ends the step quietly; files already replaced stay
// replaced. The files come from an UpdateSource, so the step runs the same against the server and
// against a test's stand-in.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "data/value_stream.h"
#include "launcher/update_list.h"

namespace grubnik::server {
class THTTPClient;
}

namespace grubnik::launcher {

class UpdateSource {
public:
    virtual ~UpdateSource() = default;
    // A file packed under the update password, unpacked; nothing on any failure.
    [[nodiscard]] virtual std::optional<data::Bytes> FetchPacked(std::string_view name) = 0;
    // A file as the server holds it; nothing on any failure.
    [[nodiscard]] virtual std::optional<data::Bytes> FetchRaw(std::string_view name) = 0;
};

// The game server through the game's own client and request encoding.
class ServerUpdateSource final : public UpdateSource {
public:
    explicit ServerUpdateSource(server::THTTPClient& client) : client_(client) {}
    std::optional<data::Bytes> FetchPacked(std::string_view name) override;
    std::optional<data::Bytes> FetchRaw(std::string_view name) override;

private:
    server::THTTPClient& client_;
    std::mt19937 random_{std::random_device{}()};
};

// Called with the name of each file before it is fetched.
using UpdatingFile = std::function<void(const std::string& name)>;

// True when the local file is missing, its version record differs from the entry's, or the
// entry's date is later than the file's modification time (compared in whole seconds).
[[nodiscard]] bool NeedsUpdate(const TUpdateEntry& entry, const std::filesystem::path& local);

// The whole step. A list with a name that would leave InstallDir is refused whole.
void RunUpdate(UpdateSource& source, const std::filesystem::path& installDir,
               const UpdatingFile& updating);

}  // namespace grubnik::launcher
