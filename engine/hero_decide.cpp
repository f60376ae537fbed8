// What the hero does when a step starts: the pending key gives the cell ahead, and the table of
// targets says whether the hero digs, walks, pushes, collects, passes a door or sets something off.
#include <algorithm>
#include <array>
#include <span>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/doors.h"
#include "engine/falling.h"
#include "engine/flies.h"
#include "engine/hero.h"
#include "engine/hero_parts.h"
#include "engine/motion.h"
#include "engine/saturate.h"
#include "engine/world.h"

namespace grubnik {
namespace {

constexpr TRichtung Stay = TRichtung::AufDerStelle;

// The code in (x, y), or `outside` beyond the level.
ElementCode CodeOr(const World& world, int x, int y, ElementCode outside) {
    return world.InLevel(x, y) ? world.At(x, y).Code : outside;
}

// The hero would step in right under these as they start to fall.
constexpr std::array<ElementCode, 7> DropsOntoCell = {
    code::Stein,   code::Nuss,  code::Ball,         code::Diamant,
    code::Smaragd, code::Rubin, code::KieselFallend};

TRichtung WalkIntoLeer(HeroMove& move) {
    if (move.world.CtrlHeld) return Stay;
    const TPFObject& t = move.target;
    const ElementCode above = CodeOr(move.world, t.X, t.Y - 1, code::Leer);
    if (move.Sideways() && std::ranges::find(DropsOntoCell, above) != DropsOntoCell.end()) {
        return Stay;
    }
    return move.dir;
}

// Ctrl clears the soft ground from where the hero stands.
TRichtung Dig(HeroMove& move, SoundId sound) {
    if (move.world.CtrlHeld) {
        ClearCell(move.world, move.target.X, move.target.Y);
        return Stay;
    }
    move.world.Sound->PlayAt(sound, move.hero.PixelX, move.hero.PixelY);
    return move.dir;
}
TRichtung DigSchnee(HeroMove& move) {
    return Dig(move, SoundId::WAV_SCHNEE);
}
TRichtung DigErde(HeroMove& move) {
    return Dig(move, SoundId::WAV_ERDE);
}
TRichtung DigKiesel(HeroMove& move) {
    return Dig(move, SoundId::WAV_KIESEL);
}

TRichtung SinkInSaeure(HeroMove& move) {
    if (move.dir != TRichtung::NachUnten) return Stay;
    TPFObject& hero = move.hero;
    hero.Sinking = true;
    hero.Transparent = true;
    SetAnim(move.world, hero, 0, 8, 0, 0, -1, 3);
    Redraw(move.world, hero);
    return TRichtung::NachUnten;
}

TRichtung StirFliegen(HeroMove& move) {
    StartFlies(move.world, move.target);
    return Stay;
}

TRichtung SetOffZeitschalter(HeroMove& move) {
    StartTimeSwitch(move.world, move.target.Colour, move.target.Param);
    move.world.Sound->PlayAt(SoundId::WAV_ZEITSCH, move.target.PixelX, move.target.PixelY);
    return Stay;
}

// A switch still moving ignores the hero.
TRichtung TouchSchalter(HeroMove& move) {
    if (move.target.Timer == 0) PressSwitch(move.world, move.target.Colour);
    return Stay;
}

TRichtung TouchMW3Schalter(HeroMove& move) {
    PressMW3Schalter(move.world, move.target);
    return Stay;
}

// An inactive gate, or one that leads nowhere free, is a wall.
TRichtung EnterSGate(HeroMove& move) {
    World& world = move.world;
    TPFObject& gate = move.target;
    world.TeleportTarget = nullptr;
    if (!gate.State) return Stay;
    TPFObject& target = ChooseGateTarget(world, gate);
    if (&target == &gate) return Stay;
    world.TeleportTarget = &target;
    world.Sound->PlayAt(SoundId::WAV_STARGATE, gate.PixelX, gate.PixelY);
    return move.dir;
}

TRichtung Push(HeroMove& move) {
    if (move.target.Dir == Stay) move.target.Dir = move.dir;
    return PushMode(move.world, move.hero, move.dir);
}

// Stein, Bombe, Nuss: sideways only, resting, and with something under it to slide on.
TRichtung PushSideways(HeroMove& move) {
    const TPFObject& t = move.target;
    if (!move.Sideways() || t.Dir != Stay || !move.BeyondIsLeer() ||
        CodeOr(move.world, t.X, t.Y + 1, code::MauerFest) == code::Leer) {
        return Stay;
    }
    return Push(move);
}

TRichtung PushCrate(HeroMove& move) {
    return move.BeyondIsLeer() ? Push(move) : Stay;
}

// A balloon is pushed only while something above holds it down.
TRichtung PushBallon(HeroMove& move) {
    const TPFObject& t = move.target;
    const ElementCode above = CodeOr(move.world, t.X, t.Y - 1, code::MauerFest);
    if (!move.Sideways() || t.Dir != Stay || !move.BeyondIsLeer() || above == code::Leer ||
        above == code::Platz170) {
        return Stay;
    }
    return Push(move);
}

TRichtung Blast(HeroMove& move) {
    WriteCell(move.world, code::ExplosionGross, move.target.X, move.target.Y, nullptr, true);
    return Stay;
}
TRichtung TouchMine(HeroMove& move) {
    return IsFalling(move.target) ? Stay : Blast(move);
}

// With Ctrl the hero takes the item from where it stands.
TRichtung Collect(HeroMove& move) {
    if (IsFalling(move.target)) return Stay;
    CollectItem(move);
    return move.world.CtrlHeld ? Stay : move.dir;
}

TRichtung TakeBstTaler(HeroMove& move) {
    CollectCoin(move.world, move.target.Param);
    CollectItem(move);
    return move.world.CtrlHeld ? Stay : move.dir;
}

TRichtung ReadFragezeichen(HeroMove& move) {
    move.world.Sound->SilenceCreatures();
    move.world.Shell->ShowQuestionText(move.target);
    CollectItem(move);
    return move.dir;
}

TRichtung LeaveThroughExit(HeroMove& move) {
    if (!move.world.ExitOpen) return Stay;
    move.world.Sound->PlayAt(SoundId::WAV_EXIT, move.hero.PixelX, move.hero.PixelY);
    return TRichtung::Verlassen;
}

TRichtung PressLichtschalter(HeroMove& move) {
    World& world = move.world;
    if (world.Params.LichtZeit < 1) return Stay;
    if (world.LightTimer == 0) LightOn(world);
    world.LightTimer = Saturated(std::int64_t{world.Params.LichtZeit} * 50);
    return Stay;
}

// With the passages, every code the hero can do something with; the others are walls to it.
constexpr std::array<TargetRow, 31> TargetRows = {{
    {code::Leer, code::Leer, WalkIntoLeer},
    {code::Schnee, code::Schnee, DigSchnee},
    // Mushrooms grow from drops into open cells; were they walls, they could shut the hero in.
    {code::Pilz, code::Pilz, DigSchnee},
    {code::Zapfen, code::Zapfen, DigSchnee},
    {code::Erde, code::Erde, DigErde},
    {code::Gras, code::Gras, DigErde},
    {code::GrasWachsen, code::GrasWachsen, DigErde},
    {code::Kiesel, code::Kiesel, DigKiesel},
    {code::SaeureL, code::SaeureR, SinkInSaeure},
    {code::Fliegen, code::Fliegen, StirFliegen},
    {code::Zeitschalter, code::Zeitschalter, SetOffZeitschalter},
    {code::Schalter, code::Schalter, TouchSchalter},
    {code::MW3Schalter, code::MW3Schalter, TouchMW3Schalter},
    {code::SGate, code::SGate, EnterSGate},
    {code::Stein, code::Bombe, PushSideways},
    {code::Nuss, code::Nuss, PushSideways},
    {code::Kiste, code::Kiste, PushCrate},
    {code::Rampe1, code::KisteBall, PushCrate},
    {code::Ballon, code::Ballon, PushBallon},
    {code::Mine, code::Mine, TouchMine},
    {code::SchneeMine, code::GrasMine, Blast},
    {code::Feuerball, code::Feuerball, Blast},
    {code::Platz187, code::Platz188, Blast},
    {code::Pyramide, code::Dynamit, Collect},
    {code::Schluessel1, code::Schluessel7, Collect},
    {code::Pyramide2, code::Farbrolle, Collect},
    {code::SchneeDiamant, code::GrasRubin, Collect},
    {code::BstTaler, code::BstTaler, TakeBstTaler},
    {code::Fragezeichen, code::Fragezeichen, ReadFragezeichen},
    {code::AusgangOffen, code::AusgangOffen, LeaveThroughExit},
    {code::Lichtschalter, code::LichtschalterAn, PressLichtschalter},
}};

using TargetRuleTable = std::array<TargetRule, ElementCodeCount>;

// Built once, at the hero's first step.
const TargetRuleTable& TargetRules() {
    static const TargetRuleTable rules = [] {
        TargetRuleTable table{};
        auto fill = [&table](std::span<const TargetRow> rows) {
            for (const TargetRow& row : rows) {
                for (int c = row.First; c <= row.Last; ++c)
                    table[static_cast<std::size_t>(c)] = row.Rule;
            }
        };
        fill(TargetRows);
        fill(PassageRows());
        return table;
    }();
    return rules;
}

// PendingKey 1..4 name left, right, up, down.
constexpr std::array<TRichtung, 5> KeyDirections = {
    Stay, TRichtung::NachLinks, TRichtung::NachRechts, TRichtung::NachOben, TRichtung::NachUnten};

}  // namespace

bool HeroMove::BeyondIsLeer() const {
    return CodeOr(world, hero.X + 2 * dx, hero.Y + 2 * dy, code::MauerFest) == code::Leer;
}

TRichtung HeroDecide(World& world, TPFObject& hero) {
    const std::size_t key = world.PendingKey;
    world.PendingKey = 0;
    if (key == 0 || key >= KeyDirections.size()) return Stay;
    const TRichtung dir = KeyDirections[key];
    const Offset step = DirectionOffset(dir);
    const int tx = hero.X + step.dx, ty = hero.Y + step.dy;
    if (!world.InLevel(tx, ty)) return Stay;
    HeroMove move{world, hero, dir, step.dx, step.dy, world.At(tx, ty)};
    if (move.target.Code > MaxElementCode) return Stay;
    const TargetRule rule = TargetRules()[move.target.Code];
    return rule != nullptr ? rule(move) : Stay;
}

}  // namespace grubnik
