/*
 * Turns an update list into a value stream and back, derives the names files are fetched under,
 * and maps listed names to paths below the installation folder. Writer and reader must take the
 * fields in the same order; a bool before each entry says whether one follows. The reader does not
 * judge the names it returns: that is left to the path function, which a caller has to ask before
 * it writes anything.
 */
#include "launcher/update_list.h"

#include <algorithm>

namespace grubnik::launcher {

data::Bytes WriteUpdateList(const TUpdateList& list) {
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(list.Header);
    for (const TUpdateEntry& entry : list.Entries) {
        out.WriteBool(true);
        out.WriteString(entry.Name);
        out.WriteInt(entry.Version.Major);
        out.WriteInt(entry.Version.Minor);
        out.WriteInt(entry.Version.Release);
        out.WriteInt(entry.Version.Build);
        out.WriteDate(entry.Date);
    }
    out.WriteBool(false);
    return payload;
}

std::optional<TUpdateList> ReadUpdateList(std::span<const std::uint8_t> payload) {
    data::ValueReader in(payload);
    TUpdateList list;
    list.Header = in.ReadString();
    // The loop ends at the false flag or at a failed read. A failure halfway through an entry
    // still appends that entry, but the check after the loop then drops the whole list.
    while (in.Ok() && in.ReadBool()) {
        TUpdateEntry entry;
        entry.Name = in.ReadString();
        entry.Version.Major = in.ReadInt();
        entry.Version.Minor = in.ReadInt();
        entry.Version.Release = in.ReadInt();
        entry.Version.Build = in.ReadInt();
        entry.Date = in.ReadDate();
        list.Entries.push_back(std::move(entry));
    }
    if (!in.Ok()) return std::nullopt;
    return list;
}

std::string QupName(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.find_last_of('.');
    // A dot counts only after the last separator: "bin/game.exe" becomes "bin/game.qup", while
    // "v1.2/readme" keeps its folder's dot and becomes "v1.2/readme.qup".
    const bool hasExtension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    return std::string(name.substr(0, hasExtension ? dot : name.size())) + ".qup";
}

std::optional<std::filesystem::path> ResolveInstallPath(const std::filesystem::path& installDir,
                                                        std::string_view name) {
    // Backslashes are folder separators to the server's side but not to this file system.
    if (name.empty() || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path relative(name);
    // A name ending in a separator, such as "maps/", has no file name and is refused here.
    if (relative.is_absolute() || relative.has_root_name() || !relative.has_filename())
        return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(installDir, ec);
    if (ec) return std::nullopt;
    // Follows every link that exists already, so a planted link cannot lead the write outside.
    const auto target = std::filesystem::weakly_canonical(root / relative, ec);
    if (ec) return std::nullopt;
    // Comparing part by part keeps "/opt/game2/x" from passing as a child of "/opt/game", as a
    // comparison of characters would. A root that ends in a separator has an empty last part with
    // no partner in the target, so a stop there also counts as inside.
    const auto [rootEnd, targetAt] =
        std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    const bool inside =
        rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
    // The name "." passes the earlier checks but resolves to the root itself, which is no place
    // for a file.
    if (!inside || target == root) return std::nullopt;
    // A link whose target does not exist yet stays unresolved above; writing would follow it.
    std::filesystem::path walked = root;
    // Only the parts below the root are walked. symlink_status looks at the link itself, and a
    // part that does not exist yet is no link, so new folders pass.
    for (auto part = targetAt; part != target.end(); ++part) {
        walked /= *part;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(walked, ec)))
            return std::nullopt;
    }
    return target;
}

}  // namespace grubnik::launcher
