// Level goals: what collected items count towards the exit and the score, creature points, and
// the exits that open once nothing more is needed.
#include "engine/goals.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/motion.h"
#include "engine/saturate.h"
#include "engine/world.h"

namespace grubnik {

namespace {

using Points = std::int32_t LevelParams::*;

struct ItemValue {
    std::initializer_list<ElementCode> Codes;
    std::int32_t NeededChange;
    Points Score;
};

const std::array<ItemValue, 6>& ItemValues() {
    static const std::array<ItemValue, 6> values = {{
        {{code::Diamant, code::DiamantFest, code::SchneeDiamant, code::ErdeDiamant,
          code::GrasDiamant},
         -1,
         &LevelParams::PunkteDiamant},
        {{code::Smaragd, code::SmaragdFest, code::SchneeSmaragd, code::ErdeSmaragd,
          code::GrasSmaragd},
         -2,
         &LevelParams::PunkteSmaragd},
        {{code::Ball, code::BallFest}, -3, &LevelParams::PunkteBall},
        {{code::Rubin, code::RubinFest, code::SchneeRubin, code::ErdeRubin, code::GrasRubin},
         -4,
         &LevelParams::PunkteRubin},
        {{code::Glas}, -5, &LevelParams::PunkteGlas},
        {{code::Pyramide, code::Pyramide2}, +2, &LevelParams::PunktePyramide},
    }};
    return values;
}

// Needed only changes while something is still needed; a decrease stops at 0.
void ChangeNeeded(World& world, std::int32_t change) {
    if (world.Needed <= 0) return;
    world.Needed = std::max<std::int32_t>(0, world.Needed + change);
}

void OpenExit(World& world, TPFObject& obj) {
    if (world.ExitOpen && !obj.State) {
        obj.State = true;
        SetAnim(world, obj, 0, 6, 0, 0, -1, 3);
        world.Sound->PlayFlat(SoundId::WAV_AUSGANG, 0);
    }
    if (!obj.State) return;
    AnimStep(world, obj);
    if (obj.AnimPhase == -1) WriteCell(world, code::AusgangOffen, obj.X, obj.Y, nullptr, true);
}

// AnimPhase counts down from Timer2; each time it runs out the pyramid blinks.
void PyramidBlink(World& world, TPFObject& obj) {
    if (--obj.AnimPhase > 0) return;
    obj.Frame ^= 1;
    Redraw(world, obj);
    obj.AnimPhase = obj.Timer2;
}

}  // namespace

void CountCollected(World& world, ElementCode collected) {
    for (const ItemValue& value : ItemValues()) {
        for (ElementCode c : value.Codes) {
            if (c != collected) continue;
            ChangeNeeded(world, value.NeededChange);
            world.Score = Saturated(std::int64_t{world.Score} + world.Params.*value.Score);
            return;
        }
    }
}

void CountCreatureKilled(World& world, ElementCode creature) {
    struct CreaturePoints {
        ElementCode Code;
        Points Score;
    };
    static constexpr std::array<CreaturePoints, 4> points = {{
        {code::Flieger, &LevelParams::PunkteFlieger},
        {code::Kaefer, &LevelParams::PunkteKaefer},
        {code::JamJam, &LevelParams::PunkteJamJam},
        {code::Frosch, &LevelParams::PunkteFrosch},
    }};
    for (const CreaturePoints& p : points) {
        if (p.Code == creature) {
            world.Score = Saturated(std::int64_t{world.Score} + world.Params.*p.Score);
        }
    }
}

void RegisterGoalHandlers(DispatchTables& tables) {
    On(tables.State, {code::AusgangZu}, OpenExit);
    On(tables.State, {code::Pyramide, code::Pyramide2}, PyramidBlink);
}

}  // namespace grubnik
