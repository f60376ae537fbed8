// The walking creatures: Flieger (left-hand wall follower), Kaefer (right-hand wall follower) and
// the wandering JamJam. All three walk with the shared creature step; this file gives their
// start directions, choosers, contact explosions and sounds.
#include "engine/cell_writes.h"
#include "engine/creatures.h"
#include "engine/dispatch.h"
#include "engine/hero.h"

namespace grubnik {
namespace {

constexpr int WalkerPixelsPerTick = 3;
constexpr int WalkerTicksPerCell = 8;

// The two wall followers differ only in their hand, their acid parameter, their sounds and the
// explosion they end in.
struct WallFollower {
    ElementCode Placeholder;
    TRichtung (*Toward)(TRichtung);  // the side the wall is kept on
    TRichtung (*Away)(TRichtung);
    bool LevelParams::*AcidOk;
    CreatureSoundMode SoundOptions::*Mode;
    VoiceKind TurnVoice;
    ElementCode Blast;
};

constexpr WallFollower FliegerRule = {code::Platz175,
                                      TurnLeft,
                                      TurnRight,
                                      &LevelParams::FliegerInSaeure,
                                      &SoundOptions::Flyer,
                                      VoiceKind::FlyerTurn,
                                      code::ExplosionGross};
constexpr WallFollower KaeferRule = {code::Platz178,
                                     TurnRight,
                                     TurnLeft,
                                     &LevelParams::KaeferInSaeure,
                                     &SoundOptions::Beetle,
                                     VoiceKind::BeetleTurn,
                                     code::Explosion158};

const TPFObject* CellOffset(World& world, const TPFObject& obj, TRichtung a, TRichtung b) {
    const Offset oa = DirectionOffset(a), ob = DirectionOffset(b);
    return CellAt(world, obj.X + oa.dx + ob.dx, obj.Y + oa.dy + ob.dy);
}

TRichtung FollowWall(World& world, const TPFObject& obj, const WallFollower& rule) {
    const TRichtung d = Facing(obj.Dir);
    if (d == TRichtung::AufDerStelle) return d;
    const TRichtung side = rule.Toward(d);
    // Round the corner once the wall beside ends: the side is open, the cell behind it is not.
    if (IsOpen(Beside(world, obj, side)) && !IsOpen(CellOffset(world, obj, side, Opposite(d)))) {
        return side;
    }
    const TPFObject* ahead = Beside(world, obj, d);
    if (IsOpen(ahead) || Holds(ahead, code::Mine)) return d;
    if (d == TRichtung::NachUnten && IsAcidCell(ahead) && world.Params.*rule.AcidOk) return d;
    return rule.Away(d);
}

TRichtung ChooseWallFollowing(World& world, TPFObject& obj, const WallFollower& rule) {
    const TRichtung next = FollowWall(world, obj, rule);
    if (world.SoundOpts.*rule.Mode == CreatureSoundMode::OnTurn && next != obj.Dir) {
        world.Sound->PlayVoice(rule.TurnVoice, obj.PixelX, obj.PixelY);
    }
    return next;
}

TRichtung ChooseFlieger(World& world, TPFObject& obj) {
    return ChooseWallFollowing(world, obj, FliegerRule);
}
TRichtung ChooseKaefer(World& world, TPFObject& obj) {
    return ChooseWallFollowing(world, obj, KaeferRule);
}

// A step's end beside something that kills creatures (the hero, a mushroom, a fireball) blows
// the wall follower up; only the cell straight ahead does not count.
void ContactExplosion(World& world, TPFObject& obj, const WallFollower& rule) {
    if (obj.StepTick != 0 || !IsMoving(obj.Dir)) return;
    const TRichtung d = obj.Dir;
    for (TRichtung look : {Opposite(d), TurnLeft(d), TurnRight(d)}) {
        const TPFObject* cell = Beside(world, obj, look);
        if (cell != nullptr && cell->KillsCreatures) {
            WriteCell(world, rule.Blast, obj.X, obj.Y, nullptr, true);
            return;
        }
    }
}

void WallFollowerTick(World& world, TPFObject& obj, const WallFollower& rule,
                      DirectionChooser choose) {
    const ElementCode kind = obj.Code;
    CreatureStep(world, obj, rule.Placeholder, WalkerPixelsPerTick, WalkerTicksPerCell, choose);
    if (obj.Code == kind) ContactExplosion(world, obj, rule);
}

// Left is always a candidate, and each side whose neighbour would be on the flyer's left when
// heading that way; left once more for a floor below.
TRichtung FliegerStart(World& world, const TPFObject& obj) {
    Candidates list;
    auto occupied = [&](TRichtung dir) {
        const TPFObject* cell = Beside(world, obj, dir);
        return cell == nullptr || cell->Code != code::Leer;
    };
    list.Add(TRichtung::NachLinks);
    if (occupied(TRichtung::NachOben)) list.Add(TRichtung::NachRechts);
    if (occupied(TRichtung::NachRechts)) list.Add(TRichtung::NachUnten);
    if (occupied(TRichtung::NachUnten)) list.Add(TRichtung::NachLinks);
    if (occupied(TRichtung::NachLinks)) list.Add(TRichtung::NachOben);
    return list.Draw(world);
}

void Flieger(World& world, TPFObject& obj) {
    if (obj.Dir == TRichtung::AufDerStelle) obj.Dir = FliegerStart(world, obj);
    WallFollowerTick(world, obj, FliegerRule, ChooseFlieger);
}

void Kaefer(World& world, TPFObject& obj) {
    if (obj.Dir == TRichtung::AufDerStelle) obj.Dir = TRichtung::NachRechts;
    WallFollowerTick(world, obj, KaeferRule, ChooseKaefer);
}

// JamJam ----------------------------------------------------------------------------------------

// Left, right, above, below: each only while standing or facing that way.
void EatBall(World& world, const TPFObject& jam) {
    for (TRichtung side :
         {TRichtung::NachLinks, TRichtung::NachRechts, TRichtung::NachOben, TRichtung::NachUnten}) {
        if (jam.Dir != TRichtung::AufDerStelle && jam.Dir != side) continue;
        TPFObject* cell = Beside(world, jam, side);
        if (cell == nullptr || (cell->Code != code::Ball && cell->Code != code::BallFest)) continue;
        if (cell->Dir != TRichtung::AufDerStelle) return;  // a moving ball cannot be caught
        cell->StepTick = -1;
        cell->Timer2 = 0;
        const ElementCode gone = cell->Code == code::BallFest ? code::BallWeg2 : code::BallWeg;
        WriteCell(world, gone, cell->X, cell->Y, nullptr, true);
        return;
    }
}

bool JamJamKeeps(World& world, TPFObject& jam) {
    TPFObject* ahead = Beside(world, jam, jam.Dir);
    if (IsHeroCell(world, ahead)) {
        HeroDies(world, ahead->X, ahead->Y);
        return true;
    }
    if (IsOpen(ahead) || Holds(ahead, code::Mine)) return true;
    return jam.Dir == TRichtung::NachUnten && IsAcidCell(ahead) && world.Params.JamJamInSaeure;
}

TRichtung ChooseJamJam(World& world, TPFObject& jam) {
    if (jam.StepTick <= 0) EatBall(world, jam);
    if (IsMoving(jam.Dir) && JamJamKeeps(world, jam)) return jam.Dir;
    if (jam.Timer2 < 0) jam.Timer2 = world.Rng(100);
    Candidates list;
    list.Add(TRichtung::AufDerStelle);
    for (TRichtung dir : AroundOrder) {
        if (IsOpen(Beside(world, jam, dir))) list.Add(dir);
    }
    return list.Draw(world);
}

void JamJam(World& world, TPFObject& jam) {
    if (jam.Timer2 > 0) {
        --jam.Timer2;
        if (jam.Dir != TRichtung::AufDerStelle) Redraw(world, jam);
        return;
    }
    // Walking on: a walker that lost its direction to a mine chooses anew instead.
    if (jam.Timer2 != 0 && IsMoving(jam.Dir)) {
        CreatureStep(world, jam, code::Platz176, WalkerPixelsPerTick, WalkerTicksPerCell,
                     ChooseJamJam);
        return;
    }
    if (jam.Dir != TRichtung::AufDerStelle) Redraw(world, jam);
    jam.Dir = ChooseJamJam(world, jam);
    if (jam.Dir != TRichtung::AufDerStelle) {
        jam.StepTick = 0;
        jam.Timer2 = -1;
    } else {
        jam.StepTick = -1;
    }
}

// The munching sound goes with the last tick of the mouth-open frame, once a cycle.
void JamJamState(World& world, TPFObject& jam) {
    AnimStep(world, jam);
    if (world.SoundOpts.JamJam && jam.Frame == 3 && jam.AnimWait <= 0) {
        world.Sound->PlayVoice(VoiceKind::Jam, jam.PixelX, jam.PixelY);
    }
}

}  // namespace

void RegisterWalkerHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Flieger}, Flieger);
    On(tables.Mover, {code::Kaefer}, Kaefer);
    On(tables.Mover, {code::JamJam}, JamJam);
    On(tables.State, {code::JamJam}, JamJamState);
}

void RegisterCreatureHandlers(DispatchTables& tables) {
    RegisterWalkerHandlers(tables);
    RegisterFireballHandlers(tables);
    RegisterCutterHandlers(tables);
    RegisterFrogHandlers(tables);
}

}  // namespace grubnik
