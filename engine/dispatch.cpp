// Builds the dispatch tables from the element families' registrations.
#include "engine/dispatch.h"

#include "engine/magic_walls.h"

namespace grubnik {

// Entries are overwritten without a check, so the last registration for a code wins. Codes must
// lie in 0..MaxElementCode, since the array index is unchecked.
void On(HandlerTable& table, std::initializer_list<ElementCode> codes, Handler handler) {
    for (ElementCode code : codes) table[code] = handler;
}

// Both ends are included; a range with First above Last writes nothing.
void On(HandlerTable& table, CodeRange range, Handler handler) {
    for (int code = range.First; code <= range.Last; ++code) table[code] = handler;
}

const DispatchTables& Dispatch() {
    // The lambda runs once, on the first call; later calls return the same constant tables, so
    // handlers cannot be added afterwards.
    static const DispatchTables tables = [] {
        DispatchTables t;
        RegisterTerrainHandlers(t);
        RegisterGoalHandlers(t);
        RegisterFallingHandlers(t);
        RegisterHeroHandlers(t);
        RegisterExplosionHandlers(t);
        RegisterDoorHandlers(t);
        RegisterCreatureHandlers(t);
        RegisterMushroomHandlers(t);
        RegisterVolcanoHandlers(t);
        RegisterGrowthHandlers(t);
        RegisterGroundHandlers(t);
        RegisterMagicWallHandlers(t);
        RegisterMovableHandlers(t);
        return t;
    }();
    return tables;
}

}  // namespace grubnik
