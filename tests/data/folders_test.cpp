// The folder rule (base folder from the environment), the layout below it, and folder creation.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/folders.h"
#include "test_support.h"

namespace grubnik::data {
namespace {

using testing::ScopedEnvironment;
using testing::TempFolder;

// Path rules are checked as plain texts, and folder creation on a real temporary folder.
// BaseDirUnder turns one Environment into three variables, builds a Folders under them and returns
// its base folder, so a table can list settings beside the expected path. An absent value is kept
// apart from an empty text, which one case needs.
struct Environment {
    std::optional<std::string> BaseDir;
    std::optional<std::string> XdgDataHome;
    std::optional<std::string> Home;
};

// The base folder that Folders picks under the given environment.
std::string BaseDirUnder(const Environment& env) {
    // All three variables are set before Folders is built, so that values from the machine running
    // the test cannot decide the result.
    ScopedEnvironment base("GRUBNIK_BASE_DIR", env.BaseDir);
    ScopedEnvironment xdg("XDG_DATA_HOME", env.XdgDataHome);
    ScopedEnvironment home("HOME", env.Home);
    const Folders folders;
    // Nothing here asks for the folder to be made, so building Folders must already have created
    // it.
    EXPECT_TRUE(std::filesystem::is_directory(folders.BaseDir())) << folders.BaseDir();
    return folders.BaseDir().string();
}

TEST(Folders, BaseDirFollowsTheEnvironment) {
    TempFolder temp;
    const std::string t = temp.Path().string();
    struct Case {
        const char* Name;
        Environment Env;
        std::string Expected;
    };
    // The first usable variable wins, in the order GRUBNIK_BASE_DIR, XDG_DATA_HOME, HOME. Only
    // HOME gets .local/share added. The last case uses home2 because the case before it has
    // already created folders below home.
    const Case cases[] = {
        {"own variable first", {t + "/own", t + "/xdg", t + "/home"}, t + "/own/Tessaly/"},
        {"no second separator", {t + "/slash/", std::nullopt, t}, t + "/slash/Tessaly/"},
        {"empty own variable", {"", t + "/xdg", t + "/home"}, t + "/xdg/Tessaly/"},
        {"XDG data home", {std::nullopt, t + "/xdg", t + "/home"}, t + "/xdg/Tessaly/"},
        {"relative XDG is ignored",
         {std::nullopt, "rel", t + "/home"},
         t + "/home/.local/share/Tessaly/"},
        {"home", {std::nullopt, std::nullopt, t + "/home2"}, t + "/home2/.local/share/Tessaly/"},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseDirUnder(c.Env), c.Expected) << c.Name;
}

TEST(Folders, LayoutAndFileNames) {
    // A path given to the constructor is the finished base folder, so no second Tessaly is added.
    const Folders folders(std::filesystem::path("/base/Tessaly/"));
    struct Case {
        std::filesystem::path Actual;
        const char* Expected;
    };
    const Case cases[] = {
        {folders.InstallDir(), "/base/Tessaly/Grubnik/"},
        {folders.DataDir(), "/base/Tessaly/Grubnik/Data/"},
        {folders.LevelDir(), "/base/Tessaly/Grubnik/Level/"},
        {folders.TutorialOptFile(), "/base/Tessaly/Grubnik/Level/Tutorial.opt"},
        {folders.UserFile(), "/base/Tessaly/Grubnik/Data/User.dat"},
        {folders.UsersFile(), "/base/Tessaly/Grubnik/Data/Users.dat"},
        {folders.UsersBackupFile(0), "/base/Tessaly/Grubnik/Data/Users0.dat"},
        {folders.UsersBackupFile(9), "/base/Tessaly/Grubnik/Data/Users9.dat"},
        {folders.GroupsFile(), "/base/Tessaly/Grubnik/Data/Groups.dat"},
        {folders.LevelFile(1, 7), "/base/Tessaly/Grubnik/Level/Level-0001-00007.zkv3"},
        {folders.ScoreFile(1, 7), "/base/Tessaly/Grubnik/Data/Scores-0001-00007.dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Actual.string(), c.Expected);
}

TEST(Folders, GameFoldersAreCreatedAgainAfterDeletion) {
    TempFolder temp;
    ScopedEnvironment base("GRUBNIK_BASE_DIR", temp.Path().string());
    const Folders folders;
    // Building Folders stops at the base folder; the game folders wait for CreateGameFolders.
    EXPECT_FALSE(std::filesystem::exists(folders.DataDir()));
    ASSERT_TRUE(folders.CreateGameFolders());
    EXPECT_TRUE(std::filesystem::is_directory(folders.DataDir()));
    EXPECT_TRUE(std::filesystem::is_directory(folders.LevelDir()));

    // Removing the install folder takes Data and Level with it, so the same object has to build
    // the whole tree again.
    std::filesystem::remove_all(folders.InstallDir());
    ASSERT_TRUE(folders.CreateGameFolders());
    EXPECT_TRUE(std::filesystem::is_empty(folders.DataDir()));
    EXPECT_TRUE(std::filesystem::is_empty(folders.LevelDir()));
}

TEST(Folders, CreationFailureIsReported) {
    TempFolder temp;
    testing::WriteFileBytes(temp.Path() / "Grubnik", {'x'});  // a file where a folder belongs
    // Joining an empty name gives the path a trailing separator, so the install folder falls
    // exactly on the file written above.
    const Folders folders(temp.Path() / "");
    EXPECT_FALSE(folders.CreateGameFolders());
}

}  // namespace
}  // namespace grubnik::data
