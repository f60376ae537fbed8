// What grubnik-release makes of a folder of release files: each file packed under its ".qup"
// name, the update list and the program's signed check data, all under the names the launcher
// asks the server for; then, optionally, published into a grubnik-server database.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/program_check.h"

namespace grubnik::tools {

struct ReleaseResult {
    std::vector<std::string> Published;  // names on the server, in the order written
    std::string Error;                   // empty on success

    [[nodiscard]] bool Ok() const { return Error.empty(); }
};

// A new key: the 32-byte seed as hex, written to `secretKeyFile` (mode 0600, never replaced);
// returns the public key as hex, or nothing with `error` set.
[[nodiscard]] std::optional<std::string> MakeKeyFile(const std::filesystem::path& secretKeyFile,
                                                     std::string& error);
// The key of a file MakeKeyFile wrote.
[[nodiscard]] std::optional<launcher::KeyPair> LoadKeyFile(const std::filesystem::path& file);

// Writes the server's files for the release in `from` into `out`. The folder must hold the
// program file; symbolic links in it are refused.
[[nodiscard]] ReleaseResult BuildRelease(const std::filesystem::path& from,
                                         const launcher::SecretKey& key,
                                         const std::filesystem::path& out);
// Stores every file BuildRelease listed in the server's database.
[[nodiscard]] ReleaseResult PublishRelease(const ReleaseResult& release,
                                           const std::filesystem::path& out,
                                           const std::filesystem::path& database);

}  // namespace grubnik::tools
