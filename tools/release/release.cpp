/*
 * Turns a folder of release files into the set a server hands to launchers, and can copy that set
 * into the server's database. BuildRelease goes through the sorted file names, packs each file
 * into the output folder and collects a list entry for it; the program file also yields check data
 * signed with the secret key. That key comes from a seed file which MakeKeyFile writes and
 * LoadKeyFile reads back. PublishRelease takes its names from the Published list of a build, so it
 * needs the output folder as BuildRelease left it. Failures come back as text in an error string.
 */
#include "tools/release/release.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>

#include "config/build_settings.h"
#include "data/container.h"
#include "gameserver/content.h"
#include "gameserver/sqlite_storage.h"
#include "launcher/update_list.h"
#include "server/protocol.h"

namespace grubnik::tools {
namespace {

constexpr std::string_view ListHeader = "Grubnik 3 update list";

// Two digits per byte, high half first: 0xAF splits into 10 and 15 and gives "af". LoadKeyFile
// relies on this order and width.
std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += Digits[b >> 4];
        text += Digits[b & 15];
    }
    return text;
}

std::optional<data::Bytes> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return data::Bytes{std::istreambuf_iterator<char>(in), {}};
}

double FileDate(const std::filesystem::path& file) {
    const auto time = std::filesystem::last_write_time(file);
    // The epoch of file_clock is up to the standard library, so the time is moved to the system
    // clock before its seconds can count as Unix time.
    const auto system = std::chrono::file_clock::to_sys(time);
    const auto seconds = std::chrono::floor<std::chrono::seconds>(system).time_since_epoch();
    return protocol::DateFromUnixSeconds(seconds.count());
}

// Every regular file below `from`, relative, with "/" between folders, in a stable order.
std::optional<std::vector<std::string>> ReleaseFiles(const std::filesystem::path& from,
                                                     std::string& error) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(from, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Tested before is_regular_file, which follows links and would accept a link to a regular
        // file.
        if (it->is_symlink()) {
            error = it->path().string() + ": symbolic links are not released";
            return std::nullopt;
        }
        if (it->is_regular_file())
            names.push_back(it->path().lexically_relative(from).generic_string());
    }
    // An error ends the loop just as the last entry does; ec alone tells a broken-off walk from a
    // full one.
    if (ec) {
        error = from.string() + ": " + ec.message();
        return std::nullopt;
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Save(const std::filesystem::path& out, const std::string& name,
          std::span<const std::uint8_t> bytes, ReleaseResult& result) {
    std::error_code ec;
    // The name may contain folders. ec is not looked at, because a folder that could not be made
    // shows up as a failed write below.
    std::filesystem::create_directories((out / name).parent_path(), ec);
    if (!data::WriteFileAtomically(out / name, bytes)) {
        result.Error = (out / name).string() + ": cannot write";
        return false;
    }
    result.Published.push_back(name);
    return true;
}

}  // namespace

std::optional<std::string> MakeKeyFile(const std::filesystem::path& secretKeyFile,
                                       std::string& error) {
    std::array<std::uint8_t, 32> seed{};
    std::ifstream random("/dev/urandom", std::ios::binary);
    if (!random.read(reinterpret_cast<char*>(seed.data()), seed.size())) {
        error = "no random bytes";
        return std::nullopt;
    }
    const auto pair = launcher::KeyPairFromSeed(seed);
    // O_EXCL makes the open fail if the path exists, leaving no gap between a test and the
    // creation. The mode holds from the moment the file appears, before the seed is in it.
    const int fd = ::open(secretKeyFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (!pair || fd < 0) {
        error = secretKeyFile.string() + ": cannot create (an existing key is never replaced)";
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    const std::string text = Hex(seed) + "\n";
    // A short write counts as a failure too: 64 digits and the newline must go out as 65 bytes.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) {
        error = secretKeyFile.string() + ": cannot write";
        return std::nullopt;
    }
    return Hex(pair->Public);
}

std::optional<launcher::KeyPair> LoadKeyFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    // Reading with >> stops at whitespace, so the final newline is not counted and 32 bytes make
    // exactly 64 characters.
    if (!(in >> text) || text.size() != 64) return std::nullopt;
    std::array<std::uint8_t, 32> seed{};
    for (std::size_t i = 0; i < seed.size(); ++i) {
        const char* first = text.data() + 2 * i;
        const auto [end, ec] = std::from_chars(first, first + 2, seed[i], 16);
        // For a pair such as "4g", from_chars reports success after one character; comparing the
        // end pointer rejects it.
        if (ec != std::errc{} || end != first + 2) return std::nullopt;
    }
    return launcher::KeyPairFromSeed(seed);
}

ReleaseResult BuildRelease(const std::filesystem::path& from, const launcher::SecretKey& key,
                           const std::filesystem::path& out) {
    ReleaseResult result;
    const auto names = ReleaseFiles(from, result.Error);
    if (!names) return result;
    if (std::find(names->begin(), names->end(), std::string(config::ProgramFileName)) ==
        names->end()) {
        result.Error = from.string() + ": holds no " + std::string(config::ProgramFileName);
        return result;
    }
    launcher::TUpdateList list{std::string(ListHeader), {}};
    std::set<std::string> served;
    for (const std::string& name : *names) {
        const auto bytes = ReadFile(from / name);
        if (!bytes) {
            result.Error = (from / name).string() + ": cannot read";
            return result;
        }
        const std::string qup = launcher::QupName(name);
        // Two source names may map to one packed name, and the second would then overwrite the
        // first in the output folder.
        if (!served.insert(qup).second) {
            result.Error = name + ": another file travels as " + qup + " already";
            return result;
        }
        // The entry keeps the original name, while the file is stored under its packed one;
        // version and date come from the unpacked file.
        list.Entries.push_back({name, launcher::FindVersionRecord(*bytes), FileDate(from / name)});
        if (!Save(out, qup, data::PackContainer(*bytes, config::UpdatePassword), result))
            return result;
        if (name != config::ProgramFileName) continue;
        const auto check = launcher::MakeCheckData(*bytes, key);
        if (!check) {
            result.Error = "cannot sign " + name;
            return result;
        }
        if (!Save(out, std::string(config::CheckDataName), *check, result)) return result;
    }
    // Last, so that a launcher asking meanwhile never sees a list naming files not yet stored.
    const data::Bytes packedList =
        data::PackContainer(launcher::WriteUpdateList(list), config::UpdatePassword);
    // The returned bool can be dropped, since Save has already put a failure into result.Error.
    static_cast<void>(Save(out, std::string(config::UpdateListName), packedList, result));
    return result;
}

ReleaseResult PublishRelease(const ReleaseResult& release, const std::filesystem::path& out,
                             const std::filesystem::path& database) {
    ReleaseResult result;
    try {
        gameserver::SqliteStorage storage(database);
        // Keeps the order of writing, so the update list, written last by BuildRelease, is also
        // stored last here. On a failure, result.Published holds the names stored so far.
        for (const std::string& name : release.Published) {
            const auto published = gameserver::PublishFile(storage, name, out / name);
            if (!published.Ok()) {
                result.Error = published.Error;
                return result;
            }
            result.Published.push_back(name);
        }
    } catch (const gameserver::StorageError& e) {
        result.Error = database.string() + ": " + e.what();
    }
    return result;
}

}  // namespace grubnik::tools
