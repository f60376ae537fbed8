// The TOML level source reader on arbitrary text. A source it accepts compiles to a payload
// whose dump compiles to the same payload again; the one exception is format 1, whose sources
// may name codes that version-1 files cannot hold, so there the dump of the dump must be stable.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "tests/fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto info = std::make_unique<grubnik::TPFInfo>();
    const grubnik::tools::SourceResult result =
        grubnik::tools::ParseLevelSource(text, "fuzz.toml", *info);
    if (!result.Ok()) {
        FUZZ_CHECK(!result.Error->Message.empty());
        return 0;
    }
    const grubnik::data::Bytes compiled = grubnik::WriteLevel(*info, result.Format);
    FUZZ_CHECK(grubnik::fuzz::CheckDumpCompile(compiled));
    if (result.Format == 1) return 0;
    auto back = std::make_unique<grubnik::TPFInfo>();
    FUZZ_CHECK(grubnik::ReadLevel(compiled, info->Group, info->Level, *back) ==
               grubnik::LevelLoadError::None);
    const std::string dumped = grubnik::fuzz::Dump(*back, result.Format);
    FUZZ_CHECK(grubnik::fuzz::Compile(dumped, result.Format) == compiled);
    return 0;
}
