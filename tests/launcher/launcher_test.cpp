// The launcher's pieces without a server: names, the update list, version records, the program
// check and the decision which files to fetch.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "data/container.h"
#include "launcher/program_check.h"
#include "launcher/update_list.h"
#include "launcher/updater.h"
#include "launcher_test_support.h"
#include "server/protocol.h"
#include "tools/release/release.h"

namespace grubnik::launcher {
namespace {

using testing::TempDir;

// Checks the rules the launcher rests on, using temporary folders and keys made for the test. They
// cover how a listed name becomes a download name and a path, how the update list and version
// records are read, when a file is fetched and when a program may start. The last test turns to
// the release builder, which must refuse a folder that those naming rules could not serve. Most
// tests walk a table or a row of near misses, where one detail decides between acceptance and
// refusal.
TEST(QupName, ReplacesOrAppendsTheExtension) {
    // Only a dot after the last slash starts an extension: "sounds.v2.pak" loses just ".pak",
    // while the dot in "dir.v2/file" belongs to the folder and ".qup" is appended.
    const std::pair<std::string, std::string> cases[] = {
        {"readme.txt", "readme.qup"},
        {"Grubnik3Main", "Grubnik3Main.qup"},
        {"Data/sounds.v2.pak", "Data/sounds.v2.qup"},
        {"dir.v2/file", "dir.v2/file.qup"},
    };
    for (const auto& [name, qup] : cases) EXPECT_EQ(QupName(name), qup) << name;
}

TEST(ResolveInstallPath, KeepsEveryNameInsideInstallDir) {
    const TempDir temp;
    const auto install = temp.Path() / "Grubnik" / "";
    std::filesystem::create_directories(install / "Data");
    std::filesystem::create_directories(temp.Path() / "outside");
    std::filesystem::create_directory_symlink(temp.Path() / "outside", install / "link");
    // A link as such is no reason to refuse: this one stays inside, so "inner/x.dat" is accepted
    // while "link/x" is not.
    std::filesystem::create_directory_symlink(install / "Data", install / "inner");
    testing::WriteText(temp.Path() / "outside" / "file", "theirs");
    std::filesystem::create_symlink(temp.Path() / "outside" / "file", install / "escape.txt");
    // The target does not exist, so a plain existence check would report nothing here, yet writing
    // through the link would create a file outside.
    std::filesystem::create_symlink(temp.Path() / "outside" / "new", install / "dangling.txt");

    // Accepted names need not exist yet, as "Data/x.dat" shows. "a/../b" is refused although it
    // would end up inside, and backslashes are treated as separators too.
    const std::pair<std::string, bool> cases[] = {
        {"readme.txt", true},  {"Data/x.dat", true},
        {"inner/x.dat", true}, {"", false},
        {".", false},          {"/etc/passwd", false},
        {"../x", false},       {"Data/../../x", false},
        {"a/../b", false},     {"Data\\..\\..\\x", false},
        {"link/x", false},     {"Data/", false},
        {"escape.txt", false}, {"dangling.txt", false},
    };
    for (const auto& [name, accepted] : cases) {
        const auto resolved = ResolveInstallPath(install, name);
        EXPECT_EQ(resolved.has_value(), accepted) << name;
        if (resolved) {
            // The temporary folder may itself be reached through a link, so the root is made
            // canonical first. The added slash keeps a neighbour such as "Grubnik2" from passing
            // as a prefix match.
            const auto root = std::filesystem::canonical(install).string() + "/";
            EXPECT_EQ(resolved->string().rfind(root, 0), 0u) << *resolved;
        }
    }
}

TEST(UpdateList, RoundTripsAndRefusesACutList) {
    const TUpdateList list{"header",
                           {{"Grubnik3Main", {3, 0, 1, 7}, 46000.5}, {"readme.txt", {}, 46001.0}}};
    const data::Bytes payload = WriteUpdateList(list);
    const auto read = ReadUpdateList(payload);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Entries.size(), 2u);
    EXPECT_EQ(read->Entries[0].Name, "Grubnik3Main");
    EXPECT_EQ(read->Entries[0].Version, (VersionRecord{3, 0, 1, 7}));
    // Dates are doubles, but whole and half days are stored exactly, so comparing for equality is
    // sound.
    EXPECT_EQ(read->Entries[1].Date, 46001.0);
    // Without the closing false the list is incomplete, not merely shorter.
    EXPECT_FALSE(ReadUpdateList(std::span(payload).first(payload.size() - 1)));
}

// A file without a record and a file that is missing both give the all-zero record and not an
// error, so callers cannot tell the two apart by it.
TEST(VersionRecord, IsReadFromTheProgramAndAbsentElsewhere) {
    const TempDir temp;
    testing::WriteText(temp.Path() / "readme.txt", "no record here");
    EXPECT_EQ(ReadFileVersionRecord(testing::StandIn()), (VersionRecord{3, 0, 0, 7}));
    EXPECT_EQ(ReadFileVersionRecord(temp.Path() / "readme.txt"), VersionRecord{});
    EXPECT_EQ(ReadFileVersionRecord(temp.Path() / "missing"), VersionRecord{});
}

TEST(ProgramCheck, PassesOnlyTheSignedUnchangedProgram) {
    const TempDir temp;
    const auto keys = testing::TestKeys(1);
    const auto program = temp.Path() / "program";
    const auto check = temp.Path() / "check";
    const data::Bytes original = testing::ReadBytes(testing::StandIn());
    const auto signature = MakeCheckData(original, keys.Secret);
    ASSERT_TRUE(signature);

    data::Bytes altered = original;
    altered[altered.size() / 2] ^= 0x01;
    const auto marker =
        std::search(original.begin(), original.end(), VersionMarker.begin(), VersionMarker.end());
    // Without a marker the index below would lie past the end of the copy.
    ASSERT_NE(marker, original.end());
    data::Bytes otherVersion = original;
    // Changes the first byte after the marker, to show that the signature covers the version
    // record as well.
    otherVersion[static_cast<std::size_t>(marker - original.begin()) + VersionMarker.size()] ^= 1;
    // An empty optional means that the file does not exist for this case.
    struct Case {
        const char* What;
        std::optional<data::Bytes> Program, Check;
        PublicKey Key;
        bool Passes;
    };
    // Each refused case differs from the first in one respect. The damaged check data keeps its
    // proper length, so its content has to be what fails.
    const Case cases[] = {
        {"signed", original, *signature, keys.Public, true},
        {"one bit changed", altered, *signature, keys.Public, false},
        {"version changed", otherVersion, *signature, keys.Public, false},
        {"another key", original, *signature, testing::TestKeys(2).Public, false},
        {"no program", std::nullopt, *signature, keys.Public, false},
        {"no check data", original, std::nullopt, keys.Public, false},
        {"check data damaged", original, data::Bytes(signature->size(), 0x55), keys.Public, false},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left. Otherwise "no program" would find the original
        // written for "another key" and pass.
        std::filesystem::remove(program);
        std::filesystem::remove(check);
        if (c.Program) testing::WriteBytes(program, *c.Program);
        if (c.Check) testing::WriteBytes(check, *c.Check);
        EXPECT_EQ(CheckProgramFile(program, check, c.Key), c.Passes) << c.What;
    }
}

TEST(NeedsUpdate, FetchesMissingChangedAndNewerFiles) {
    const TempDir temp;
    const auto file = temp.Path() / "readme.txt";
    testing::WriteText(file, "text");
    // List dates are compared in whole seconds, so the fraction is dropped: a file written at
    // 12:00:00.7 counts as 12:00:00.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(std::filesystem::last_write_time(file)));
    const double fileDate = protocol::DateFromUnixSeconds(seconds.time_since_epoch().count());
    // Dates count in days, so a second is 1/86400, about 0.0000116.
    const double oneSecond = 1.0 / 86400;

    EXPECT_TRUE(NeedsUpdate({"x", {}, fileDate}, temp.Path() / "missing"));
    EXPECT_FALSE(NeedsUpdate({"readme.txt", {}, fileDate}, file));
    // A local file newer than the list is kept; only a later date in the list calls for a fetch.
    EXPECT_FALSE(NeedsUpdate({"readme.txt", {}, fileDate - oneSecond}, file));
    EXPECT_TRUE(NeedsUpdate({"readme.txt", {}, fileDate + oneSecond}, file));
    // The dates are equal, but a text file has the all-zero record, so the differing version alone
    // forces the fetch.
    EXPECT_TRUE(NeedsUpdate({"readme.txt", {0, 0, 0, 1}, fileDate}, file));
}

}  // namespace
}  // namespace grubnik::launcher

namespace grubnik::tools {
namespace {

// Uses one folder that grows from step to step: first without the program, then complete, then
// with two names that collide. Each build gets its own output folder, so no result can come from
// an earlier one.
TEST(BuildRelease, RefusesFoldersItCannotPublishWhole) {
    const launcher::testing::TempDir temp;
    const auto keys = launcher::testing::TestKeys(3);
    const auto folder = temp.Path() / "release";
    launcher::testing::WriteText(folder / "notes.txt", "a");
    EXPECT_FALSE(BuildRelease(folder, keys.Secret, temp.Path() / "out1").Ok()) << "no program";

    std::filesystem::copy_file(launcher::testing::StandIn(), folder / "Grubnik3Main");
    const ReleaseResult whole = BuildRelease(folder, keys.Secret, temp.Path() / "out2");
    EXPECT_TRUE(whole.Ok()) << whole.Error;
    // The list comes after the files it names.
    EXPECT_EQ(whole.Published.back(), "updates.lst");

    // Both would be served as "notes.qup", one silently replacing the other.
    launcher::testing::WriteText(folder / "notes.dat", "b");
    EXPECT_FALSE(BuildRelease(folder, keys.Secret, temp.Path() / "out3").Ok()) << "clash";
}

}  // namespace
}  // namespace grubnik::tools
