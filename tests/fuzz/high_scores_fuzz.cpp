// The local score file reader on arbitrary payloads, for level 1 of group 1 and three players.
// A list it reads must be at most full, ranked, and save and read again to the same entries.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/container.h"
#include "data/folders.h"
#include "data/groups.h"
#include "data/high_scores.h"
#include "data/players.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_folder.h"

namespace {

using namespace grubnik::data;

constexpr const char* DataKey = "";
constexpr std::int32_t Group = 1;
constexpr std::int32_t Level = 1;

struct DataFolder {
    grubnik::fuzz::ScratchFolder Scratch{"scores"};
    Folders Layout{Scratch.Path() / "Tessaly" / ""};
    TGrpInfos Groups{Layout, DataKey};
    TUserInfos Players{Layout, Groups, DataKey};

    DataFolder() {
        FUZZ_CHECK(Layout.CreateGameFolders());
        Groups.StartUp();
        for (const char* name : {"ANNA", "BERT", "CARL"}) Players.AddPlayer(name);
    }
};

// Ranks as the list shows them: 1 for the first, blank for a repeated score, else the place.
void CheckRanks(const THighScores& list) {
    FUZZ_CHECK(list.Count() <= THighScores::MaxEntries);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        FUZZ_CHECK(list[i].Player != nullptr);
        const bool repeated = i > 0 && list[i - 1].Score == list[i].Score;
        FUZZ_CHECK(i == 0 || list[i - 1].Score >= list[i].Score);
        FUZZ_CHECK(list[i].Rank == (repeated ? 0 : static_cast<std::int32_t>(i + 1)));
    }
}

// Dates compare by their bits, so that a stored NaN counts as kept.
bool SameEntry(const TScoreInfo& a, const TScoreInfo& b) {
    return a.Rank == b.Rank && a.Score == b.Score && a.Player == b.Player &&
           std::bit_cast<std::uint64_t>(a.Date) == std::bit_cast<std::uint64_t>(b.Date);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DataFolder folder;
    if (size > MaxPayloadBytes) return 0;
    const auto file = folder.Layout.ScoreFile(Group, Level);
    FUZZ_CHECK(SaveContainer(std::span(data, size), file, DataKey));
    THighScores scores(folder.Layout, folder.Players, DataKey);
    scores.Select(Group, Level);
    CheckRanks(scores);
    FUZZ_CHECK(scores.Save());
    THighScores again(folder.Layout, folder.Players, DataKey);
    again.Select(Group, Level);
    FUZZ_CHECK(again.Count() == scores.Count());
    for (std::size_t i = 0; i < scores.Count(); ++i) FUZZ_CHECK(SameEntry(scores[i], again[i]));
    return 0;
}
