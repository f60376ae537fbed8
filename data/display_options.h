// Each player's window scale and fullscreen choice, kept in a small text file of our own next to
// the players file, so that the players file keeps the layout other programs expect.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

namespace grubnik::data {

struct DisplayOptions {
    std::int32_t Factor = 0;  // whole scale factor; 0: chosen from the screen
    bool Fullscreen = false;

    bool operator==(const DisplayOptions&) const = default;
};

class TDisplayOptions {
public:
    explicit TDisplayOptions(std::filesystem::path file) : file_(std::move(file)) {}

    // A missing or unreadable file leaves every player on the defaults; unreadable lines are
    // skipped, since the choices are cheap to make again.
    void Load();
    // Replaces the file whole; false when it could not be written.
    [[nodiscard]] bool Save() const;

    [[nodiscard]] bool Has(std::int32_t player) const { return byPlayer_.contains(player); }
    // The player's choice, or the defaults when the player made none.
    [[nodiscard]] DisplayOptions For(std::int32_t player) const;
    void Set(std::int32_t player, DisplayOptions options);

private:
    std::filesystem::path file_;
    std::map<std::int32_t, DisplayOptions> byPlayer_;
};

}  // namespace grubnik::data
