// Cell set-up: gives a cell object the static properties of its code from the element table.
// Every cell write ends here; the element-family files take over from the properties set here.
#include <array>
#include <bit>

#include "engine/catalogue.h"
#include "engine/element_table.h"
#include "engine/motion.h"
#include "engine/world.h"

namespace grubnik {
namespace {

using catalogue::ElementRow;
namespace flag = catalogue::flag;

// Runs first in each set-up, so whatever the form, flags or rule of the row set afterwards wins
// over these values. Frame, State and Timer are not touched here and keep the former values unless
// the row changes them.
void CommonReset(TPFObject& obj) {
    // The pixel position is taken afresh from the cell, which drops any part of a step the object
    // had made.
    obj.PixelX = obj.X * CellPixels;
    obj.PixelY = obj.Y * CellPixels;
    obj.DrawHeight = CellPixels;
    // A numbered door keeps whether it hides its number.
    if (obj.Code != code::BstTuere) obj.Transparent = false;
    obj.Dir = TRichtung::AufDerStelle;
    obj.RollMode = TRollMode::Straight;
    obj.Sinking = false;
    obj.StepTick = -1;
    obj.FallSpeed = 3;
    obj.StepTicks = 8;
    obj.EdgeFrame = 0;
    obj.Timer2 = 0;
    obj.Open = obj.IsHero = obj.Acid = obj.Hard = obj.JoinsTerrain = obj.Creature = false;
    obj.KillsCreatures = obj.Rounded = obj.Placeholder = false;
    obj.Terrain = 0;
    obj.Content = 0;
    obj.TrailCode = 0;
    obj.TrailOwner = nullptr;
    obj.SoundList = SoundListKind::None;
}

void NoAnimation(TPFObject& obj) {
    obj.AnimCount = obj.AnimFirst = obj.AnimDelay = obj.AnimPhase = obj.AnimWait = obj.AnimEnd = -1;
}

void NoGrowth(TPFObject& obj) {
    obj.GrowRight = obj.GrowDown = obj.GrowLeft = obj.GrowUp = false;
}

// Rng(n) yields 0 to n-1, so Base 10 with Spread 5 gives 10 to 14. A Spread of 0 makes no draw and
// gives exactly Base.
std::int32_t StartValue(World& world, const catalogue::Countdown& c) {
    return c.Base + (c.Spread > 0 ? world.Rng(c.Spread) : 0);
}

// Needs the final play code in obj.Code. With First 40, FrameBase 2 and FrameByCode set, code 43
// gets frame 2 + 3 = 5, plus a random part if the row has a FrameSpread.
void ChooseFrame(World& world, TPFObject& obj, const ElementRow& row) {
    if (row.Has(flag::KeepFrame)) return;
    obj.Frame = row.FrameBase + (row.FrameByCode ? obj.Code - row.First : 0) +
                (row.FrameSpread > 0 ? world.Rng(row.FrameSpread) : 0);
}

void StaticForm(World& world, TPFObject& obj, const ElementRow& row) {
    obj.Falls = obj.Rises = obj.Collectable = false;
    obj.Passive = true;
    obj.Explodable = row.Explodable;
    obj.Terrain = row.Terrain;
    NoAnimation(obj);
    NoGrowth(obj);
    ChooseFrame(world, obj, row);
}

// Movers start out explodable whatever row.Explodable says; only the NotExplodable flag, applied
// after the form, takes that away. StepTick 0 replaces the -1 of the common reset.
void MoverForm(World& world, TPFObject& obj, const ElementRow& row) {
    ChooseFrame(world, obj, row);
    obj.Falls = row.Falls;
    obj.Rises = row.Rises;
    obj.Collectable = row.Collectable;
    obj.Passive = false;
    obj.Explodable = true;
    NoAnimation(obj);
    NoGrowth(obj);
    obj.RollMode = TRollMode::Straight;
    obj.StepTick = 0;
    obj.Landed = false;
}

void ItemForm(World& world, TPFObject& obj, const ElementRow& row) {
    ChooseFrame(world, obj, row);
    obj.Falls = obj.Rises = false;
    obj.Collectable = row.Collectable;
    obj.Passive = true;
    obj.Explodable = true;
    NoAnimation(obj);
}

void AnimForm(World& world, TPFObject& obj, const ElementRow& row) {
    obj.Falls = obj.Rises = obj.Collectable = false;
    obj.Passive = row.Passive;
    obj.Explodable = row.Explodable;
    obj.AnimCount = row.Anim.Count;
    obj.AnimFirst = row.Anim.First;
    obj.AnimDelay = row.Anim.Delay;
    obj.AnimPhase = 0;
    // A random first wait of 0 to Delay-1 keeps cells that are set up together from animating in
    // step.
    obj.AnimWait = world.Rng(row.Anim.Delay);
    obj.AnimEnd = row.Anim.End;
    obj.Frame = row.Anim.First;
}

using FormSetUp = void (*)(World&, TPFObject&, const ElementRow&);
// By SetUpForm; file codes are set up by the row of their play code.
constexpr std::array<FormSetUp, 4> Forms = {StaticForm, MoverForm, ItemForm, AnimForm};
// The row's form is used directly as an index, so a new form needs its entry here and its
// enumerator before FileCode.
static_assert(Forms.size() == static_cast<std::size_t>(catalogue::SetUpForm::FileCode));

// Row flags that switch an object property on (or, for the last two, off).
struct FlagEffect {
    // Must be a single bit, because the lookup by bit number sees only the lowest one.
    std::uint32_t Flag;
    bool TPFObject::*Field;
    bool Value;
};
constexpr std::array<FlagEffect, 17> FlagEffects = {{
    {flag::Hard, &TPFObject::Hard, true},
    {flag::Rounded, &TPFObject::Rounded, true},
    {flag::Open, &TPFObject::Open, true},
    {flag::Acid, &TPFObject::Acid, true},
    {flag::KillsCreatures, &TPFObject::KillsCreatures, true},
    {flag::JoinsTerrain, &TPFObject::JoinsTerrain, true},
    {flag::Placeholder, &TPFObject::Placeholder, true},
    {flag::Creature, &TPFObject::Creature, true},
    {flag::IsHero, &TPFObject::IsHero, true},
    {flag::Transparent, &TPFObject::Transparent, true},
    {flag::Collectable, &TPFObject::Collectable, true},
    {flag::GrowRight, &TPFObject::GrowRight, true},
    {flag::GrowDown, &TPFObject::GrowDown, true},
    {flag::GrowLeft, &TPFObject::GrowLeft, true},
    {flag::GrowUp, &TPFObject::GrowUp, true},
    {flag::NotExplodable, &TPFObject::Explodable, false},
    {flag::StateOff, &TPFObject::State, false},
}};

// The effects again, by bit number, so that a set-up visits only the flags its row carries.
constexpr std::array<const FlagEffect*, 32> EffectsByBit = [] {
    std::array<const FlagEffect*, 32> byBit{};
    // A flag of 0x08 lands in slot 3. Bits without an effect stay null, and two effects on one bit
    // would leave only the later one.
    for (const FlagEffect& effect : FlagEffects) byBit[std::countr_zero(effect.Flag)] = &effect;
    return byBit;
}();

void ApplyFlagEffects(TPFObject& obj, const ElementRow& row) {
    // Each round clears the lowest set bit: 10100 in binary visits bit 2, then bit 4, then ends.
    for (std::uint32_t bits = row.Flags; bits != 0; bits &= bits - 1) {
        // Flags such as KeepFrame or KeepSheet have no entry and are tested where they matter.
        if (const FlagEffect* effect = EffectsByBit[std::countr_zero(bits)]) {
            obj.*effect->Field = effect->Value;
        }
    }
}

// The order counts: the form lays down defaults, the flags override them, then come timers and
// animation, and the row's own rule runs last so that it can change any of it.
void ApplyRow(World& world, TPFObject& obj, const ElementRow& row) {
    Forms[static_cast<int>(row.Form)](world, obj, row);
    ApplyFlagEffects(obj, row);
    if (row.Has(flag::StepTickZero)) obj.StepTick = 0;
    obj.RollCurve = row.RollCurve;
    obj.Content = row.Content;
    obj.SoundList = row.SoundList;
    // Without a Timer in the row the object keeps its old Timer, whereas Timer2 has already been
    // zeroed by the common reset.
    if (row.Timer.Set) obj.Timer = StartValue(world, row.Timer);
    if (row.Timer2.Set) obj.Timer2 = StartValue(world, row.Timer2);
    if (row.AnimKind == catalogue::AnimRule::SetAnim) {
        catalogue::StartAnimation(world, obj, row.Anim);
    } else if (row.AnimKind == catalogue::AnimRule::Fields) {
        obj.AnimFirst = row.Anim.First;
        obj.AnimCount = row.Anim.Count;
        obj.AnimWait = row.Anim.Wait;
        obj.AnimPhase = row.Anim.Phase;
        obj.AnimEnd = row.Anim.End;
        obj.AnimDelay = row.Anim.Delay;
    }
    if (row.Rule != nullptr) row.Rule(world, obj);
}

// A file-only code becomes its play code, in the object and in the code grid, with the
// parameters the file code stands for.
const ElementRow& ConvertFileCode(World& world, TPFObject& obj, const ElementRow& fileRow) {
    // Taken before the code is overwritten: with First 200, file code 203 gives index 3.
    const int index = obj.Code - fileRow.First;
    obj.Code = fileRow.PlayCode;
    if (InStorage(obj.X, obj.Y)) world.CodeAt(obj.X, obj.Y) = obj.Code;
    const ElementRow& playRow = catalogue::RowOf(obj.Code);
    // The play row must not be a file-code row itself, since Forms has no entry for that. It is
    // applied here even if it carries KeepsParameters.
    ApplyRow(world, obj, playRow);
    // Comes after the play row so that its values are not overwritten by it. Each file-code row
    // must supply this function, as it is called without a test.
    fileRow.Parameters(obj, index);
    return playRow;
}

// KeepSheet wins over the row's function, and the function over the fixed sheet.
void ChooseSheet(TPFObject& obj, const ElementRow& row) {
    if (row.Has(flag::KeepSheet)) return;
    if (row.ChooseSheet != nullptr) {
        row.ChooseSheet(obj);
    } else {
        obj.Sheet = row.Sheet;
    }
}

// Drawing a creature also places it in its kind's sound list, as every redraw does.
void Paint(World& world, TPFObject& obj, const ElementRow& row, bool redraw) {
    // The redraw argument matters only for Look::Drawn; the other looks decide for themselves.
    switch (row.Drawing) {
        case catalogue::Look::ClearedAtOnce:
            world.Draw->ClearPicture(obj);
            break;
        case catalogue::Look::DrawnAtOnce:
            Redraw(world, obj);
            break;
        case catalogue::Look::NeverDrawn:
            break;
        case catalogue::Look::Drawn:
            if (redraw) Redraw(world, obj);
            break;
    }
}

void SetUp(World& world, TPFObject& obj, bool redraw, bool keepFrame) {
    const std::int32_t shownFrame = obj.Frame;
    CommonReset(obj);
    const ElementRow* row = &catalogue::RowOf(obj.Code);
    if (row->Form == catalogue::SetUpForm::FileCode) {
        // From here on the play row decides sound, sheet and drawing.
        row = &ConvertFileCode(world, obj, *row);
    } else if (!row->Has(flag::KeepsParameters)) {
        // A KeepsParameters code skips this, so it gets only the common reset before its sound,
        // sheet and drawing.
        ApplyRow(world, obj, *row);
    }
    if (row->PlaysSound) world.Sound->PlayInPool(row->SetUpSound, obj.PixelX, obj.PixelY);
    ChooseSheet(obj, *row);
    // Must precede Paint, or the newly chosen frame would be drawn instead of the kept one.
    if (keepFrame) obj.Frame = shownFrame;
    Paint(world, obj, *row, redraw);
}

}  // namespace

// The caller must already have stored X, Y and Code in the object, as PrepareCell does. The code
// grid is written here only when a file code is converted.
void SetUpCell(World& world, TPFObject& obj, bool redraw) {
    SetUp(world, obj, redraw, false);
}

void SetUpCellKeepFrame(World& world, TPFObject& obj) {
    SetUp(world, obj, true, true);
}

}  // namespace grubnik
