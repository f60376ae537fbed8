// Gathers the families' recipes and knows the geometry of the pictures outside the sheet table.
#include "tools/artgen/recipes.h"

#include <array>
#include <utility>

namespace grubnik::tools {

// Builds one flat recipe list by calling the family functions in the order written, so that order
// becomes the list's order and a name given twice stays in twice; a separate fixed table answers
// frame counts by name.
std::vector<SheetRecipe> AllRecipes() {
    std::vector<SheetRecipe> all;
    for (auto family : {TerrainRecipes, WallRecipes, ArchRecipes, GemRecipes, HeroRecipes,
                        CreatureRecipes, MachineRecipes, DoorRecipes, SwitchRecipes, EffectRecipes,
                        ObjectRecipes, LetteringRecipes, SymbolRecipes}) {
        for (const SheetRecipe& r : family()) all.push_back(r);
    }
    return all;
}

int ExtraSheetFrames(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 8> Extra = {{
        {"BM_DIAMANT_M", 5},
        {"BM_SMARAGD_M", 5},
        {"BM_RUBIN_M", 5},
        {"BM_EBENE24", 1},
        {"BM_ZEIT24", 1},
        {"BM_OBJEKTE24", 1},
        {"BM_PUNKTE24", 1},
        {"BM_TIPPS", 14},
    }};
    for (const auto& [n, frames] : Extra) {
        if (n == name) return frames;
    }
    // 0 means the name is not in the table, so callers must check before using the count.
    return 0;
}

}  // namespace grubnik::tools
