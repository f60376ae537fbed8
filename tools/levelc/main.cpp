// grubnik-levelc: `compile SRC.toml -o OUT.zkv3` writes a level file; `dump FILE.zkv3` prints a
// level file as source. Exit 0 on success, 2 on bad input with a message on stderr.
#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/level.h"
#include "tools/levelsource/level_files.h"
#include "tools/levelsource/level_source.h"

namespace grubnik::tools {
namespace {

// Turns a level source into a level file and back. The main function parses exactly one subcommand
// and passes its options to Compile or Dump, whose return value becomes the exit code. Both read
// into a TPFInfo first and write only when reading succeeded, and both carry the format number
// found while reading over to the writer.
constexpr int ExitBadInput = 2;

struct CompileOptions {
    std::string Source, Output;
};

struct DumpOptions {
    std::string File;
    std::optional<std::int32_t> Group, Level;
};

int Compile(const CompileOptions& o) {
    auto info = std::make_unique<TPFInfo>();
    const SourceResult source = ReadLevelSource(o.Source, *info);
    if (!source.Ok()) {
        std::cerr << source.Error->Text() << '\n';
        return ExitBadInput;
    }
    if (!SaveLevel(*info, o.Output, source.Format)) {
        std::cerr << o.Output << ": cannot write the level file\n";
        return ExitBadInput;
    }
    return 0;
}

int Dump(const DumpOptions& o) {
    std::optional<LevelNumbers> numbers = LevelNumbersFromName(o.File);
    // The options are needed together only when the name yields no numbers. Otherwise each
    // replaces its own part: a name with group 3 and level 12 plus --level 5 gives 3 and 5.
    if (!numbers && !(o.Group && o.Level)) {
        std::cerr << o.File
                  << ": the name is not Level-GGGG-LLLLL.zkv3; give --group and --level\n";
        return ExitBadInput;
    }
    // Only a holder to fill: both options are known to be set here.
    if (!numbers) numbers = LevelNumbers{};
    numbers->Group = o.Group.value_or(numbers->Group);
    numbers->Level = o.Level.value_or(numbers->Level);
    auto info = std::make_unique<TPFInfo>();
    const LevelFileResult file = ReadLevelFile(o.File, *numbers, *info);
    if (!file.Ok()) {
        std::cerr << file.Error << '\n';
        return ExitBadInput;
    }
    // A version-1 source holds the codes as that version's files do.
    if (file.Format == 1) ToVersion1Codes(*info);
    std::cout << WriteLevelSource(*info, file.Format);
    return 0;
}

}  // namespace
}  // namespace grubnik::tools

int main(int argc, char** argv) {
    using namespace grubnik::tools;
    CLI::App app{"Compiles level sources (TOML) into level files and back."};
    // Because one subcommand is required, the last line can take "not compile" to mean dump.
    app.require_subcommand(1);
    // The parser writes into these objects through references, so they must outlive the call to
    // parse.
    CompileOptions compile;
    auto* compileCmd = app.add_subcommand("compile", "write a level file from a level source");
    compileCmd->add_option("SRC", compile.Source, "level source (.toml)")->required();
    compileCmd->add_option("-o", compile.Output, "level file to write (.zkv3)")->required();
    DumpOptions dump;
    auto* dumpCmd = app.add_subcommand("dump", "print a level file as level source");
    dumpCmd->add_option("FILE", dump.File, "level file (.zkv3)")->required();
    // A range of integers, so that a refusal names the range as integers too.
    const CLI::Range numberRange(std::int32_t{0}, std::numeric_limits<std::int32_t>::max());
    dumpCmd->add_option("--group", dump.Group, "group (default: from the file name)")
        ->check(numberRange);
    dumpCmd->add_option("--level", dump.Level, "level (default: from the file name)")
        ->check(numberRange);
    // CallForHelp derives from ParseError, so its handler must come first. Otherwise a request for
    // help would end as bad input with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "grubnik-levelc: " << e.what() << '\n';
        return ExitBadInput;
    }
    return compileCmd->parsed() ? Compile(compile) : Dump(dump);
}
