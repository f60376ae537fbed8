// Helpers of the tool tests: running a built tool with its output captured, the sample levels,
// and source text to and from files.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/data/test_support.h"

namespace grubnik::tools::testing {

using data::testing::TempFolder;

inline const std::filesystem::path SourceDir = GRUBNIK_SOURCE_DIR;
inline const std::filesystem::path ToolDir = std::filesystem::path(GRUBNIK_BINARY_DIR) / "tools";
inline const std::filesystem::path SampleDir = SourceDir / "levels" / "samples";

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

struct ToolRun {
    int Exit = -1;
    std::string Out, Err;
};

// Runs `tool` (a program in the build's tools folder) with `args` as shell words, in `folder`.
inline ToolRun RunTool(const std::string& tool, const std::string& args,
                       const std::filesystem::path& folder) {
    const auto out = folder / "stdout.txt";
    const auto err = folder / "stderr.txt";
    const std::string command = "cd '" + folder.string() + "' && '" + (ToolDir / tool).string() +
                                "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadText(out);
    run.Err = ReadText(err);
    return run;
}

}  // namespace grubnik::tools::testing
