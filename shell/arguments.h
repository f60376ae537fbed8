// The command line of Grubnik3Main. The game's own options are checked strictly, so a mistyped
// one is refused with the usage; Qt's own options (-platform offscreen, -style ...) are left for
// the application object, which reads them itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace grubnik::shell {

inline constexpr int ExitBadArguments = 2;

struct GameArguments {
    std::vector<std::int32_t> Level;  // group and level to play at once, or empty
    std::string LevelDir;             // empty: the data folders' level folder
    std::string Language;             // "de", "en" or empty
    std::optional<std::uint32_t> Seed;
};

struct ParsedArguments {
    std::optional<GameArguments> Args;  // nothing: end at once with ExitCode
    int ExitCode = 0;
    std::string Output;  // help or the error with the usage
    bool ToErrorStream = false;
};

// `args` is the whole command line, the program's name first.
[[nodiscard]] ParsedArguments ParseGameArguments(const std::vector<std::string>& args);

}  // namespace grubnik::shell
