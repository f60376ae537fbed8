// The playfield state as JSON for grubnik-sim and its tests.
#include "tools/sim/sim_state.h"

namespace grubnik::tools {
namespace {

// Rows from the top, each row's cells from the left.
template <typename CodeAt>
nlohmann::ordered_json Rows(const World& world, CodeAt codeAt) {
    // The outer index is y, so a cell is found in the JSON as rows[y][x].
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int y = 0; y < world.Height; ++y) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int x = 0; x < world.Width; ++x) row.push_back(codeAt(x, y));
        rows.push_back(std::move(row));
    }
    return rows;
}

nlohmann::ordered_json Hero(const World& world) {
    // Without a hero the value is JSON null, so the "hero" key is still present in the line.
    if (world.Hero == nullptr) return nullptr;
    return {{"x", world.Hero->X}, {"y", world.Hero->Y}, {"dir", static_cast<int>(world.Hero->Dir)}};
}

}  // namespace

// Keeps the order of the requests. Each carries its own tick because one state line can cover
// several ticks; no requests give an empty array, not null.
nlohmann::ordered_json SoundsJson(std::span<const SoundRequest> sounds) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SoundRequest& s : sounds) {
        list.push_back(
            {{"tick", s.Tick}, {"name", s.Name}, {"how", s.How}, {"x", s.X}, {"y", s.Y}});
    }
    return list;
}

nlohmann::ordered_json StateJson(const World& world, std::int64_t tick,
                                 std::int32_t remainingSeconds,
                                 std::span<const SoundRequest> sounds) {
    // ordered_json keeps the keys in the order listed here, so moving an entry changes the printed
    // text. "codes" reads the cells through At while "grid" reads CodeGrid, so a line shows both
    // even where they differ.
    return {
        {"tick", tick},
        {"width", world.Width},
        {"height", world.Height},
        {"codes", Rows(world, [&](int x, int y) { return world.At(x, y).Code; })},
        {"grid", Rows(world, [&](int x, int y) { return world.CodeGrid[CellIndex(x, y)]; })},
        {"hero", Hero(world)},
        {"Score", world.Score},
        {"Needed", world.Needed},
        {"Dynamite", world.Dynamite},
        {"Keys", world.Keys},
        {"Key7Count", world.Key7Count},
        {"ExitOpen", world.ExitOpen},
        {"Running", world.Running},
        {"Solved", world.Solved},
        {"Aborted", world.Aborted},
        {"RemainingSeconds", remainingSeconds},
        {"view", {{"x", world.ViewX}, {"y", world.ViewY}}},
        {"sounds", SoundsJson(sounds)},
    };
}

}  // namespace grubnik::tools
