// The hero's items: what taking one does (value, dynamite, keys, lamp, roller), the pick-up flash
// and the state handlers of the lamp and of the used-up lamp and roller.
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/dispatch.h"
#include "engine/doors.h"
#include "engine/goals.h"
#include "engine/hero_parts.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

void TakeDynamit(World& world) {
    ++world.Dynamite;
    world.Shell->RefreshPanelSymbols();
}

template <std::size_t Key>
void TakeSchluessel(World& world) {
    world.Keys[Key] = true;
    world.Shell->RefreshPanelSymbols();
    // Keys 1..4 wake the gates of their colour and the secret ones that look alike.
    if constexpr (Key < 4) ActivateGateKinds(world, {int{Key} + 1, int{Key} + 5});
}

void TakeSchluessel7(World& world) {
    ++world.Key7Count;
    world.Shell->RefreshPanelSymbols();
}

void TakeOellampe(World& world) {
    world.HasLamp = true;
}
void TakeFarbrolle(World& world) {
    world.HasRoller = true;
}

struct ItemEffect {
    ElementCode Code;
    void (*Take)(World& world);
};

// Values towards the goal are counted apart (CountCollected); these are the held items.
constexpr std::array<ItemEffect, 10> ItemEffects = {{
    {code::Dynamit, TakeDynamit},
    {code::Schluessel1, TakeSchluessel<0>},
    {code::Schluessel2, TakeSchluessel<1>},
    {code::Schluessel3, TakeSchluessel<2>},
    {code::Schluessel4, TakeSchluessel<3>},
    {code::Schluessel5, TakeSchluessel<4>},
    {code::Schluessel6, TakeSchluessel<5>},
    {code::Schluessel7, TakeSchluessel7},
    {code::Oellampe, TakeOellampe},
    {code::Farbrolle, TakeFarbrolle},
}};

// The flash stays under the hero walking in: the hero is drawn again over each new frame.
void NehmenState(World& world, TPFObject& obj) {
    const std::int32_t shown = obj.Frame;
    AnimStep(world, obj);
    if (obj.Frame != shown && world.Hero != nullptr) Redraw(world, *world.Hero);
    if (obj.AnimPhase == -1) ClearCell(world, obj.X, obj.Y);
}

// The lamp flickers: a random frame every 11 ticks.
void OellampeState(World& world, TPFObject& obj) {
    if (--obj.AnimWait >= 0) return;
    obj.AnimWait = 10;
    obj.Frame = world.Rng(8);
    Redraw(world, obj);
}

struct UsedUpItem {
    ElementCode Code;
    std::int32_t SoundPhase;
    SoundId Sound;
};

constexpr std::array<UsedUpItem, 2> UsedUpItems = {{
    {code::FarbrolleAktiv, 5, SoundId::WAV_PRESS},
    {code::OellampeAktiv, 2, SoundId::WAV_GLASSKLIRR},
}};

// A used-up lamp or roller plays its animation once, with its sound on one frame.
void UsedUpState(World& world, TPFObject& obj) {
    AnimStep(world, obj);
    for (const UsedUpItem& item : UsedUpItems) {
        if (item.Code == obj.Code && obj.AnimPhase == item.SoundPhase && obj.AnimWait == 0) {
            world.Sound->PlayInPool(item.Sound, obj.PixelX, obj.PixelY);
        }
    }
    if (obj.AnimPhase == -1) ClearCell(world, obj.X, obj.Y);
}

}  // namespace

void CollectItem(HeroMove& move) {
    World& world = move.world;
    TPFObject& item = move.target;
    const ElementCode taken = item.Code;
    world.Draw->ClearPicture(item);
    WriteCell(world, code::Nehmen, item.X, item.Y, nullptr, true);
    world.Sound->PlayAt(SoundId::WAV_NEHMEN, move.hero.PixelX, move.hero.PixelY);
    CountCollected(world, taken);
    for (const ItemEffect& effect : ItemEffects) {
        if (effect.Code == taken) effect.Take(world);
    }
}

void RegisterHeroItemStates(DispatchTables& tables) {
    On(tables.State, {code::Nehmen}, NehmenState);
    On(tables.State, {code::Oellampe}, OellampeState);
    On(tables.State, {code::FarbrolleAktiv, code::OellampeAktiv}, UsedUpState);
}

}  // namespace grubnik
