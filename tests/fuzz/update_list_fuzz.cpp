// The update list reader on arbitrary bytes. A list it accepts must write and read back equal,
// and every name in it must resolve to a path strictly inside the install folder, or be refused;
// a name with a ".." part or an absolute one is always refused.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "launcher/update_list.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_folder.h"

namespace {

namespace launcher = grubnik::launcher;
namespace fs = std::filesystem;

// An install folder with a subfolder, a file, and links leading out of it and back in, so that
// the guard meets each kind of existing part.
struct InstallFolder {
    grubnik::fuzz::ScratchFolder Scratch{"install"};
    fs::path Root = Scratch.Path() / "Grubnik";

    InstallFolder() {
        fs::create_directories(Root / "Data");
        fs::create_directories(Scratch.Path() / "outside");
        std::error_code error;
        fs::create_symlink(Scratch.Path() / "outside", Root / "away", error);
        fs::create_symlink(Root / "Data", Root / "data-link", error);
        fs::create_symlink(Scratch.Path() / "missing", Root / "dangling", error);
        Root = fs::canonical(Root);
    }
};

bool SameEntry(const launcher::TUpdateEntry& a, const launcher::TUpdateEntry& b) {
    return a.Name == b.Name && a.Version == b.Version &&
           std::bit_cast<std::uint64_t>(a.Date) == std::bit_cast<std::uint64_t>(b.Date);
}

bool HasParentPart(std::string_view name) {
    const fs::path path(name);
    return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

void CheckResolved(const fs::path& root, std::string_view name) {
    const auto resolved = launcher::ResolveInstallPath(root, name);
    if (HasParentPart(name) || fs::path(name).is_absolute()) FUZZ_CHECK(!resolved);
    if (!resolved) return;
    FUZZ_CHECK(resolved->is_absolute() && *resolved != root);
    FUZZ_CHECK(!HasParentPart(resolved->native()));
    const auto [rootEnd, ignored] =
        std::mismatch(root.begin(), root.end(), resolved->begin(), resolved->end());
    FUZZ_CHECK(rootEnd == root.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InstallFolder install;
    const auto list = launcher::ReadUpdateList(std::span(data, size));
    if (!list) return 0;
    const auto again = launcher::ReadUpdateList(launcher::WriteUpdateList(*list));
    FUZZ_CHECK(again && again->Header == list->Header);
    FUZZ_CHECK(std::equal(list->Entries.begin(), list->Entries.end(), again->Entries.begin(),
                          again->Entries.end(), SameEntry));
    for (const auto& entry : list->Entries) CheckResolved(install.Root, entry.Name);
    return 0;
}
