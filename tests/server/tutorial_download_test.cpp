// The tutorial package as the server sends it, read without the transport: level files,
// catalogue registration, Tutorial.opt and the message texts. The download itself runs against
// the real server in online_test.
#include <gtest/gtest.h>

#include <fstream>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/groups.h"
#include "data/value_stream.h"
#include "server/tutorial_download.h"
#include "server_test_support.h"

namespace grubnik::server {
namespace {

using testing::TempBase;

// The tests build a package with Encode, hand it to StoreTutorialLevels and look at what reached
// the level files and the group catalogue. Package holds the header and one entry per level, and
// StoredLevel reads a level back from its container. Each package test gets a new folder and
// catalogue, so none sees another's levels. The last tests cover Tutorial.opt, which gives the
// known level and the reference time, and the message about new levels.
constexpr const char* DataKey = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#";

// A level payload that names its level, so that a test can tell the files apart.
data::Bytes LevelPayload(std::int64_t level) {
    const std::string text = std::string(config::LevelMarker) + "-level-" + std::to_string(level);
    return {text.begin(), text.end()};
}

// The defaults form a header that is accepted, so a test names just the fields it is about.
// Designated initializers must follow this order.
struct Package {
    std::string_view marker = config::DownloadMarker;
    std::int32_t version = 1;
    std::int32_t number = 0;
    std::int32_t group = 0;
    std::int32_t first = 1;
    std::vector<std::int32_t> sizes;  // per level; 0 or below stores nothing
};

data::Bytes Encode(const Package& p) {
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(p.marker);
    out.WriteInt(p.version);
    out.WriteInt(p.number);
    out.WriteInt(p.group);
    out.WriteInt(p.first);
    out.WriteInt(static_cast<std::int32_t>(p.sizes.size()));
    for (std::size_t i = 0; i < p.sizes.size(); ++i) {
        // Added in 64 bits, because a first level of 0x7FFFFFFF plus 1 would overflow 32 bits
        // here, before the code under test saw the package.
        const data::Bytes level =
            LevelPayload(std::int64_t{p.first} + static_cast<std::int64_t>(i));
        // A positive entry only means that the level is present; its real length is written.
        // Others go out as they are with no bytes behind them: {0, 1, -3} becomes 0, a length with
        // its data, then -3.
        out.WriteInt(p.sizes[i] > 0 ? static_cast<std::int32_t>(level.size()) : p.sizes[i]);
        if (p.sizes[i] > 0) out.WriteRaw(level);
    }
    return payload;
}

class TutorialPackage : public ::testing::Test {
protected:
    TutorialPackage() : groups_(base_.Folders(), DataKey) { groups_.StartUp(); }

    // Gives the highest level stored, 0 when the package held none, and no value when it was
    // refused.
    std::optional<std::int32_t> Store(const data::Bytes& payload) {
        return StoreTutorialLevels(payload, base_.Folders(), groups_, {});
    }
    data::Bytes StoredLevel(std::int32_t group, std::int32_t level) const {
        data::Bytes payload;
        if (!data::LoadContainer(base_.Folders().LevelFile(group, level), payload,
                                 config::ContentPassword)) {
            return {};
        }
        return payload;
    }

    // Declared before groups_, which is built from its folders and must be destroyed first.
    TempBase base_;
    data::TGrpInfos groups_;
};

TEST_F(TutorialPackage, LevelsAreStoredAsContainersAndRegistered) {
    EXPECT_EQ(Store(Encode({.first = 1, .sizes = std::vector<std::int32_t>(12, 1)})), 12);
    for (std::int32_t level = 1; level <= 12; ++level) {
        EXPECT_EQ(StoredLevel(0, level), LevelPayload(level)) << level;
    }
    EXPECT_EQ(groups_.TutorialGroup()->StoredMax, 12);
}

TEST_F(TutorialPackage, EmptyRecordsAndEmptyPackagesStoreNothing) {
    EXPECT_EQ(Store(Encode({.first = 1, .sizes = {}})), 0);
    EXPECT_EQ(Store(Encode({.first = 4, .sizes = {0, 1, -3}})), 5);
    EXPECT_TRUE(StoredLevel(0, 4).empty());
    EXPECT_EQ(StoredLevel(0, 5), LevelPayload(5));
    EXPECT_FALSE(std::filesystem::exists(base_.Folders().LevelFile(0, 6)));
}

TEST_F(TutorialPackage, LevelsOfAnUnknownGroupAddTheGroup) {
    EXPECT_EQ(Store(Encode({.group = 5, .first = 3, .sizes = {1}})), 3);
    ASSERT_NE(groups_.Find(5), nullptr);
    EXPECT_EQ(groups_.Find(5)->NameEN, "Group #5");
    EXPECT_EQ(groups_.Find(5)->StoredMax, 3);
}

TEST_F(TutorialPackage, ForeignOrBrokenPackagesAreRefused) {
    EXPECT_FALSE(Store(Encode({.marker = "NOTTUTORS", .sizes = {1}})));
    EXPECT_FALSE(Store(Encode({.version = 2, .sizes = {1}})));
    EXPECT_FALSE(Store(Encode({.number = 1, .sizes = {1}})));
    EXPECT_FALSE(Store(Encode({.first = 0x7FFFFFFF, .sizes = {1, 1}}))) << "level numbers overflow";
    data::Bytes cut = Encode({.first = 1, .sizes = {1, 1}});
    // Three bytes less cut into the second level's data. Levels are stored as they are read, so
    // the first is already on disk when the package is refused.
    cut.resize(cut.size() - 3);
    EXPECT_FALSE(Store(cut));
    EXPECT_EQ(StoredLevel(0, 1), LevelPayload(1)) << "levels before the break stay";
    EXPECT_TRUE(StoredLevel(0, 2).empty());
}

TEST_F(TutorialPackage, KnownLevelsComeFromTheFirstLineOfTutorialOpt) {
    const auto& file = base_.Folders().TutorialOptFile();
    EXPECT_EQ(KnownTutorialLevels(base_.Folders()), 0);
    // Without the file the time is that of day 0, 1899-12-30, which is 25569 days before 1970.
    EXPECT_EQ(TutorialReferenceTime(base_.Folders()), -2209161600);
    for (const auto& [text, known] : std::vector<std::pair<std::string, std::int32_t>>{
             {"12\r\nrest", 12}, {"7", 7}, {"x7\n", 0}, {"", 0}}) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before it is read.
        std::ofstream(file, std::ios::trunc) << text;
        EXPECT_EQ(KnownTutorialLevels(base_.Folders()), known) << text;
    }
    const auto written = std::filesystem::last_write_time(file);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(written).time_since_epoch());
    EXPECT_EQ(TutorialReferenceTime(base_.Folders()), seconds.count());
}

TEST(TutorialMessage, NamesOneLevelOrARangeInBothLanguages) {
    // The first number is the last level already known, so the range starts one above it: 0 and 12
    // give 001 to 012, while 12 and 13 give 013 alone.
    const MessageText englishRange = NewTutorialLevelsMessage(true, 0, 12, "Tutorial");
    EXPECT_EQ(englishRange.Title, "New Tutorial-Level!");
    EXPECT_EQ(
        englishRange.Lines,
        (std::vector<std::string>{"The levels 001 to 012 were loaded into the group \"Tutorial\"",
                                  "from the Grubnik-Server."}));
    const MessageText germanOne = NewTutorialLevelsMessage(false, 12, 13, "Einf\u00fchrung");
    EXPECT_EQ(germanOne.Title, "Neue Einf\u00fchrungs-Level!");
    EXPECT_EQ(germanOne.Lines,
              (std::vector<std::string>{"In die Gruppe \"Einf\u00fchrung\" wurde das Level 013",
                                        "vom Grubnik-Sever geladen."}));
    EXPECT_EQ(NewTutorialLevelsMessage(true, 12, 13, "T").Lines[0],
              "The level 013 was loaded into the group \"T\"");
    // Three digits are a minimum width; 1200 keeps its four.
    EXPECT_EQ(NewTutorialLevelsMessage(false, 3, 1200, "E").Lines[0],
              "In die Gruppe \"E\" wurden die Level 004 bis 1200");
}

}  // namespace
}  // namespace grubnik::server
