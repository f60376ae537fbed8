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
    for (int i = 0; i < CellCount; ++i) {
        TPFObject& obj = Pool[i];
        obj.Self = &obj;
        obj.X = i / StorageSize;
        obj.Y = i % StorageSize;
        ObjectGrid[i] = &obj;
    }
}

}  // namespace grubnik
