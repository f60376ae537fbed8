// The art generator's recipe table: one drawing function per sheet, gathered by family.
#pragma once

#include "tools/artgen/art_core.h"

#include <string_view>
#include <vector>

namespace grubnik::tools {

struct SheetRecipe {
    std::string_view name;
    void (*draw)(SheetCanvas& canvas);
};

std::vector<SheetRecipe> TerrainRecipes();
std::vector<SheetRecipe> WallRecipes();
std::vector<SheetRecipe> ArchRecipes();
std::vector<SheetRecipe> GemRecipes();
std::vector<SheetRecipe> HeroRecipes();
std::vector<SheetRecipe> CreatureRecipes();
std::vector<SheetRecipe> MachineRecipes();
std::vector<SheetRecipe> DoorRecipes();
std::vector<SheetRecipe> SwitchRecipes();
std::vector<SheetRecipe> EffectRecipes();
std::vector<SheetRecipe> ObjectRecipes();
std::vector<SheetRecipe> LetteringRecipes();
std::vector<SheetRecipe> SymbolRecipes();

// Every recipe of every family.
std::vector<SheetRecipe> AllRecipes();

// Frame count of a sheet that is not in the engine's sheet table (gem masks, panel symbols).
[[nodiscard]] int ExtraSheetFrames(std::string_view name);

}  // namespace grubnik::tools
