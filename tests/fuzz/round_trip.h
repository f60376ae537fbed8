// The dump / compile pair of grubnik-levelc without the files: what the fuzz harnesses hold
// every accepted level to.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/level.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/levelsource/level_files.h"
#include "tools/levelsource/level_source.h"

namespace grubnik::fuzz {

struct Header {
    std::int32_t Group = 0, Level = 0, Format = 0;
};

// Group, level and format as the payload states them, so that ReadLevel gets the numbers it
// checks the header against.
inline std::optional<Header> PeekHeader(std::span<const std::uint8_t> payload) {
    data::ValueReader in(payload);
    static_cast<void>(in.ReadString());
    Header header;
    header.Group = in.ReadInt();
    header.Level = in.ReadInt();
    header.Format = in.ReadInt();
    if (!in.Ok()) return std::nullopt;
    return header;
}

// The source `grubnik-levelc dump` prints for a level read from a file of `format`.
inline std::string Dump(TPFInfo& info, int format) {
    if (format == 1) tools::ToVersion1Codes(info);
    return tools::WriteLevelSource(info, format);
}

// The payload `grubnik-levelc compile` writes for `text`; the source must be accepted.
inline data::Bytes Compile(const std::string& text, int expectedFormat) {
    auto info = std::make_unique<TPFInfo>();
    const tools::SourceResult result = tools::ParseLevelSource(text, "dump.toml", *info);
    if (!result.Ok()) std::fprintf(stderr, "%s\n", result.Error->Text().c_str());
    FUZZ_CHECK(result.Ok());
    FUZZ_CHECK(result.Format == expectedFormat);
    return WriteLevel(*info, result.Format);
}

// Reads `payload` as a level file and checks that its dump compiles to the payload its reading
// stands for. Returns false when the reader refuses the payload.
inline bool CheckDumpCompile(std::span<const std::uint8_t> payload) {
    const auto header = PeekHeader(payload);
    if (!header) return false;
    auto info = std::make_unique<TPFInfo>();
    if (ReadLevel(payload, header->Group, header->Level, *info) != LevelLoadError::None) {
        return false;
    }
    // Newer formats are refused by the tools, and group and level come from the file name.
    if (header->Format > NewestLevelFormat || header->Group < 0 || header->Level < 0) return true;
    const std::string text = Dump(*info, header->Format);
    const data::Bytes expected = WriteLevel(*info, header->Format);
    const data::Bytes compiled = Compile(text, header->Format);
    if (compiled != expected) {
        const auto [at, ignored] =
            std::mismatch(compiled.begin(), compiled.end(), expected.begin(), expected.end());
        std::fprintf(stderr, "payloads differ at byte %td of %zu\n%s\n", at - compiled.begin(),
                     expected.size(), text.c_str());
    }
    FUZZ_CHECK(compiled == expected);
    return true;
}

}  // namespace grubnik::fuzz
