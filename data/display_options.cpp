// One line per player: "number factor fullscreen", after a header line that names the format.
#include "data/display_options.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "data/private_file.h"

namespace grubnik::data {
namespace {

// Keeps the display choices in memory as a map from player number to options and moves them to and
// from a text file. Load fills the map and Save writes it back in the same three-number form, so
// the two must change together. Set changes only the map; a choice reaches the file with the next
// Save.
constexpr std::string_view Header = "Grubnik display 1";
// Far above any screen; keeps a damaged line from asking for an absurd window.
constexpr std::int32_t MaxFactor = 16;

}  // namespace

void TDisplayOptions::Load() {
    byPlayer_.clear();
    std::ifstream in(file_);
    std::string line;
    if (!std::getline(in, line) || line != Header) return;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::int32_t player = 0;
        DisplayOptions options;
        int fullscreen = 0;
        if (!(fields >> player >> options.Factor >> fullscreen)) continue;
        // Factor 0 must pass, since it stands for a choice by the screen: "3 0 1" is kept, while
        // "3 17 0" and "3 2 2" are dropped.
        if (options.Factor < 0 || options.Factor > MaxFactor || fullscreen < 0 || fullscreen > 1) {
            continue;
        }
        options.Fullscreen = fullscreen == 1;
        byPlayer_[player] = options;
    }
}

bool TDisplayOptions::Save() const {
    std::ostringstream out;
    out << Header << '\n';
    for (const auto& [player, options] : byPlayer_) {
        out << player << ' ' << options.Factor << ' ' << (options.Fullscreen ? 1 : 0) << '\n';
    }
    const std::string text = out.str();
    return WritePrivateFile(file_,
                            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

DisplayOptions TDisplayOptions::For(std::int32_t player) const {
    const auto found = byPlayer_.find(player);
    // Looks up without inserting: an entry made by merely asking would turn Has true and be saved.
    return found == byPlayer_.end() ? DisplayOptions{} : found->second;
}

void TDisplayOptions::Set(std::int32_t player, DisplayOptions options) {
    byPlayer_[player] = options;
}

}  // namespace grubnik::data
