// The players file reader on arbitrary payloads. A list it accepts must save and load again to
// the same players in the same order, with the same player chosen.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/container.h"
#include "data/folders.h"
#include "data/groups.h"
#include "data/players.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_folder.h"

namespace {

using namespace grubnik::data;

// No data key: the RC4 layer is the container harness's business, and leaving it out keeps
// the runs quick.
constexpr const char* DataKey = "";

// A data folder with the default catalogue, so that progress entries have groups to point at.
struct DataFolder {
    grubnik::fuzz::ScratchFolder Scratch{"players"};
    Folders Layout{Scratch.Path() / "Tessaly" / ""};
    TGrpInfos Groups{Layout, DataKey};

    DataFolder() {
        FUZZ_CHECK(Layout.CreateGameFolders());
        Groups.StartUp();
    }
};

bool SameProgress(const TUserInfo& a, const TUserInfo& b) {
    if (a.Progress.Count() != b.Progress.Count()) return false;
    for (std::size_t i = 0; i < a.Progress.Count(); ++i) {
        const GroupProgress& x = a.Progress[i];
        const GroupProgress& y = b.Progress[i];
        if (x.Group != y.Group || x.Level != y.Level || x.MaxLevel != y.MaxLevel) return false;
    }
    return true;
}

bool SamePlayer(const TUserInfo& a, const TUserInfo& b) {
    return a.Number == b.Number && a.Name == b.Name && a.ServerId == b.ServerId &&
           a.Nickname == b.Nickname && a.GlobalLists == b.GlobalLists &&
           a.AutoSubmit == b.AutoSubmit && a.Sound == b.Sound && a.GroupIndex == b.GroupIndex &&
           SameProgress(a, b);
}

void CheckSameList(const TUserInfos& a, const TUserInfos& b) {
    FUZZ_CHECK(a.Count() == b.Count());
    for (std::size_t i = 0; i < a.Count(); ++i) FUZZ_CHECK(SamePlayer(a.ByName(i), b.ByName(i)));
    FUZZ_CHECK(a.Current() == b.Current());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DataFolder folder;
    const std::span<const std::uint8_t> payload(data, size);
    if (size > MaxPayloadBytes) return 0;
    FUZZ_CHECK(SaveContainer(payload, folder.Layout.UsersFile(), DataKey));
    TUserInfos players(folder.Layout, folder.Groups, DataKey);
    const auto usersFile = folder.Layout.UsersFile().filename();
    if (!players.Load(usersFile)) {
        // A refused file leaves only the placeholder.
        FUZZ_CHECK(players.Count() == 1 && players.Current() == -1);
        return 0;
    }
    FUZZ_CHECK(players.Save());
    TUserInfos again(folder.Layout, folder.Groups, DataKey);
    FUZZ_CHECK(again.Load(usersFile));
    CheckSameList(players, again);
    return 0;
}
