// The game's command line: its own options strictly, Qt's left alone.
#include "shell/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grubnik::shell {
namespace {

// ParseGameArguments either fills Args or leaves it empty, with an exit code and the usage text
// for the error stream. Wrong game options are refused, while Qt's options do not stop the game's
// own from being read.
TEST(Arguments, AMistypedOptionIsRefusedWithTheUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"Grubnik3Main", "--levle", "1", "2"},
          std::vector<std::string>{"Grubnik3Main", "1", "2"},
          std::vector<std::string>{"Grubnik3Main", "--level", "1"},
          std::vector<std::string>{"Grubnik3Main", "--seed", "x"}}) {
        const ParsedArguments parsed = ParseGameArguments(args);
        EXPECT_FALSE(parsed.Args.has_value()) << args[1];
        EXPECT_EQ(parsed.ExitCode, ExitBadArguments);
        EXPECT_TRUE(parsed.ToErrorStream);
        EXPECT_NE(parsed.Output.find("--level-dir"), std::string::npos) << parsed.Output;
    }
}

TEST(Arguments, QtOptionsPassAndTheGameOptionsAreRead) {
    // The parser must know that -platform takes the next word and -reverse does not. Otherwise
    // offscreen would be refused as a stray word, or --language would be swallowed.
    const ParsedArguments parsed =
        ParseGameArguments({"Grubnik3Main", "-platform", "offscreen", "--level", "1", "2",
                            "--style=fusion", "--seed", "7", "-reverse", "--language", "de"});
    ASSERT_TRUE(parsed.Args.has_value()) << parsed.Output;
    EXPECT_EQ(parsed.Args->Level, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(parsed.Args->Seed, 7u);
    EXPECT_EQ(parsed.Args->Language, "de");

    const ParsedArguments none = ParseGameArguments({"Grubnik3Main"});
    ASSERT_TRUE(none.Args.has_value());
    // Options not given stay unset, so a seed of 0 can be told from none.
    EXPECT_TRUE(none.Args->Level.empty());
    EXPECT_FALSE(none.Args->Seed.has_value());
}

}  // namespace
}  // namespace grubnik::shell
