// Reading the small text files the tools take (level sources, key scripts) without ever blocking
// or reading without bound: only regular files, opened without waiting, up to a size cap.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace grubnik::tools {

struct TextFileResult {
    std::string Text;
    std::string Error;  // empty on success; otherwise why the file was not read (no file name)

    [[nodiscard]] bool Ok() const { return Error.empty(); }
};

// A named pipe, a device or a folder is refused before anything is read from it.
[[nodiscard]] TextFileResult ReadTextFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace grubnik::tools
