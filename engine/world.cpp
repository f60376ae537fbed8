#include "engine/world.h"

namespace grubnik {

void ObjectGroups::Clear() {
    for (auto& g : Labels) g.clear();
    for (auto* colourGroups : {&Schalter, &SchTuer, &ZeitTuer, &Zeitschalter}) {
        for (auto& g : *colourGroups) g.clear();
    }
    for (auto& g : BstTuere) g.clear();
}

World::World() : Draw(&nullRenderer_), Shell(&nullShell_), Sound(&nullSound_) {
    // The scan visits row by row, so the objects of a row lie side by side in memory.
    for (int y = 0; y < StorageSize; ++y) {
        for (int x = 0; x < StorageSize; ++x) {
            TPFObject& obj = Pool[y * StorageSize + x];
            obj.Self = &obj;
            obj.X = x;
            obj.Y = y;
            ObjectGrid[RowIndex(x, y)] = &obj;
        }
    }
}

}  // namespace grubnik
