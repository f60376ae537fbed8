// Flies: starting a resting swarm. Its buzzing per tick belongs to the mushroom and flies family.
#include "engine/flies.h"

#include "engine/motion.h"
#include "engine/saturate.h"
#include "engine/sound.h"
#include "engine/world.h"

namespace grubnik {

void StartFlies(World& world, TPFObject& flies) {
    if (flies.Timer >= 0) return;
    world.Sound->LoopStart(LoopId::Flies);
    SetAnim(world, flies, 1, 4, 0, 0, 0, 1);
    flies.Timer = Saturated(std::int64_t{world.Params.FliegenZeit} * 50);
    world.FliesActive = &flies;
}

}  // namespace grubnik
