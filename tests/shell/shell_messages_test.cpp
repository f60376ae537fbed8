// Group names as the playing page and the level-file messages show them.
#include "shell/shell_messages.h"

#include <gtest/gtest.h>

#include "data/folders.h"
#include "data/groups.h"
#include "tests/data/test_support.h"

namespace grubnik::shell {
namespace {

// Three sources of the shown name are tried in turn: the catalogue in German and in English, a
// number the catalogue lacks, and no catalogue.
TEST(GroupName, ComesFromTheCatalogueInTheLanguageElseTheNumber) {
    const data::testing::TempFolder temp;
    const data::Folders folders(temp.Path() / "Tessaly" / "");
    ASSERT_TRUE(folders.CreateGameFolders());
    data::TGrpInfos groups(folders, "key");
    groups.Defaults();
    EXPECT_EQ(GroupName(&groups, 0, Language::German), QString::fromUtf8("Einführung"));
    EXPECT_EQ(GroupName(&groups, 1, Language::English), QStringLiteral("The Beginning"));
    // Defaults gives group 7 no name, so its number comes back as text. Without a catalogue even
    // group 1, named above, falls back the same way.
    EXPECT_EQ(GroupName(&groups, 7, Language::German), QStringLiteral("7"));
    EXPECT_EQ(GroupName(nullptr, 1, Language::German), QStringLiteral("1"));
}

}  // namespace
}  // namespace grubnik::shell
