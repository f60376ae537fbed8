/*
 * Performs one update pass over an installation. The list is fetched and decoded, all its names
 * are resolved to local paths, and only then are outdated files fetched, unpacked and replaced one
 * after another. The program's check data comes last and is stored just as it was received. The
 * pass returns no result, so a caller cannot tell a finished pass from one that stopped early.
 */
#include "launcher/updater.h"

#include <chrono>
#include <vector>

#include "config/build_settings.h"
#include "data/container.h"
#include "server/http_client.h"
#include "server/protocol.h"

namespace grubnik::launcher {
namespace {

// An unreadable time gives 0, the Unix epoch, so an entry dated after 1970 counts as newer.
// Flooring drops fractions: a file written at second 10.9 counts as 10 and is not older than an
// entry dated 10.
std::int64_t ModificationSeconds(const std::filesystem::path& file) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return 0;
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::floor<std::chrono::seconds>(system).time_since_epoch().count();
}

// Replaces the file beside itself, so an interrupted update leaves the old file or the new one.
bool StoreFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // The folder's error code is dropped; the result of the write alone decides.
    std::filesystem::create_directories(file.parent_path(), ec);
    return data::WriteFileAtomically(file, bytes);
}

// A program fetched anew is created with the plain file mode and could not be started.
void MakeExecutable(const std::filesystem::path& file) {
    using std::filesystem::perms;
    std::error_code ec;
    // The add option leaves the other mode bits as they are. A failure is ignored, and the stored
    // file stays.
    std::filesystem::permissions(file, perms::owner_exec | perms::group_exec | perms::others_exec,
                                 std::filesystem::perm_options::add, ec);
}

}  // namespace

// Each request draws a new start index, which advances random_. A reply of PackedReplyMinimum
// bytes or fewer counts as a failure, and FetchPacked inherits that limit because it fetches
// through this method.
std::optional<data::Bytes> ServerUpdateSource::FetchRaw(std::string_view name) {
    const server::Params params = {{std::string(config::param::FileName), std::string(name)}};
    auto body = client_.Fetch(client_.BaseUrl() + "?" +
                              protocol::BuildRequestQuery(config::command::FetchFile, params,
                                                          protocol::DrawStartIndex(random_)));
    if (!body || body->size() <= server::PackedReplyMinimum) return std::nullopt;
    return body;
}

std::optional<data::Bytes> ServerUpdateSource::FetchPacked(std::string_view name) {
    const auto body = FetchRaw(name);
    data::Bytes payload;
    if (!body || !data::UnpackContainer(*body, config::UpdatePassword, payload))
        return std::nullopt;
    return payload;
}

bool NeedsUpdate(const TUpdateEntry& entry, const std::filesystem::path& local) {
    std::error_code ec;
    if (!std::filesystem::exists(local, ec)) return true;
    if (ReadFileVersionRecord(local) != entry.Version) return true;
    return protocol::UnixSeconds(entry.Date) > ModificationSeconds(local);
}

void RunUpdate(UpdateSource& source, const std::filesystem::path& installDir,
               const UpdatingFile& updating) {
    const auto payload = source.FetchPacked(config::UpdateListName);
    if (!payload) return;
    const auto list = ReadUpdateList(*payload);
    if (!list) return;
    // Resolving all names before the first store means that a refused name in the last entry still
    // leaves the installation untouched. The paths keep the order of the entries, so one index
    // serves both lists.
    std::vector<std::filesystem::path> locals;
    for (const TUpdateEntry& entry : list->Entries) {
        auto local = ResolveInstallPath(installDir, entry.Name);
        if (!local) return;
        locals.push_back(std::move(*local));
    }
    for (std::size_t i = 0; i < locals.size(); ++i) {
        const TUpdateEntry& entry = list->Entries[i];
        if (!NeedsUpdate(entry, locals[i])) continue;
        updating(entry.Name);
        const auto file = source.FetchPacked(QupName(entry.Name));
        // A file that could not be fetched is skipped and the pass goes on with the next one. A
        // file that could not be stored ends the pass, and the check data is then not fetched
        // either.
        if (file && !StoreFile(locals[i], *file)) return;
        if (file && entry.Name == config::ProgramFileName) MakeExecutable(locals[i]);
    }
    const auto check = source.FetchRaw(config::CheckDataName);
    const auto checkFile = ResolveInstallPath(installDir, config::CheckDataName);
    if (check && checkFile) static_cast<void>(StoreFile(*checkFile, *check));
}

}  // namespace grubnik::launcher
