// The cutting machines Fraese1, Fraese2 and Fraese3: they crawl a pixel a tick through open
// space and soft ground and lay a trail behind them (hard ice, earth, or for Fraese3 whatever it
// ground up). The trail piece is previewed while the machine passes and written when it leaves.
#include <optional>

#include "engine/cell_writes.h"
#include "engine/creatures.h"
#include "engine/dispatch.h"
#include "engine/hero.h"

namespace grubnik {
namespace {

constexpr int TicksPerCell = 24;  // one pixel a tick
constexpr int ParamFrames = 10;

constexpr std::uint8_t TerrainSnow = 1, TerrainEarth = 2, TerrainHardIce = 6, TerrainGravel = 7;

constexpr CodeSet SetsOff = {code::Bombe, code::Mine, code::Dynamit, code::Rubin};
constexpr CodeSet KeepsOn = {code::Schnee, code::Pilz, code::Zapfen,  code::Erde, code::Gras,
                             code::Bombe,  code::Mine, code::Dynamit, code::Rubin};
// Fraese3 also eats gravel and grinds stones and hidden mines.
constexpr CodeSet Grinds = {code::Stein, code::SchneeMine, code::ErdeMine, code::GrasMine};
constexpr CodeSet Fraese3KeepsOn = {code::Schnee,   code::Pilz,    code::Zapfen, code::Erde,
                                    code::Gras,     code::Kiesel,  code::Stein,  code::Bombe,
                                    code::Mine,     code::Dynamit, code::Rubin,  code::SchneeMine,
                                    code::ErdeMine, code::GrasMine};
constexpr CodeSet Fraese3TurnsInto = {code::Schnee,   code::Pilz,    code::Zapfen, code::Erde,
                                      code::Gras,     code::Kiesel,  code::Stein,  code::SchneeMine,
                                      code::ErdeMine, code::GrasMine};

struct Trail {
    ElementCode Code = code::Leer;
    TrailPiece Piece;
    std::uint8_t Terrain = 0;
};

Trail TerrainTrail(ElementCode c, SheetId sheet, int frame, std::uint8_t terrain) {
    return {c, TrailPiece{sheet, frame, false, true}, terrain};
}
Trail EmptyTrail() {
    return {code::Leer, TrailPiece{SheetId::BM_MAUERN, 0, true, false}, 0};
}

// Fraese3 lays what it carries: mines first, then gravel, then the ground it went through;
// every three eaten gravel make a stone, except going down.
Trail Fraese3Trail(const TPFObject& m) {
    if (m.MinesToLay >= 1) return {code::Mine, TrailPiece{SheetId::BM_MINE, 0, false, false}, 0};
    if (m.GravelToLay >= 1) {
        return TerrainTrail(code::Kiesel, SheetId::BM_KIESELFEST, m.Param, TerrainGravel);
    }
    if (m.Content == code::Schnee) {
        return TerrainTrail(code::Schnee, SheetId::BM_SCHNEE, m.Param, TerrainSnow);
    }
    if (m.Content == code::Erde) {
        return TerrainTrail(code::Erde, SheetId::BM_ERDE, m.Param, TerrainEarth);
    }
    if (m.Content != 0 || m.Dir == TRichtung::NachUnten || m.GravelEaten < 3) return EmptyTrail();
    return {code::Stein, TrailPiece{SheetId::BM_STEIN, 0, false, false}, 0};
}

// The counters that a laid Fraese3 trail uses up.
void UseUpFraese3Load(TPFObject& m, ElementCode laid) {
    if (laid == code::Mine) {
        --m.MinesToLay;
    } else if (laid == code::Kiesel) {
        --m.GravelToLay;
    } else if (laid == code::Stein) {
        m.GravelEaten -= 3;
    }
}

// Fraese3 notes what lies ahead whenever it takes a direction.
void ReadContent(World& world, TPFObject& m) {
    const TPFObject* ahead = Beside(world, m, m.Dir);
    m.Content = ahead != nullptr ? ahead->Code : code::Leer;
    if (m.Content == code::Kiesel) {
        ++m.GravelEaten;
        m.Content = 0;
    } else if (m.Content == code::Stein) {
        m.GravelToLay += 3;
        m.Content = code::Kiesel;
        m.Terrain = TerrainGravel;
    }
}

struct CutterKind {
    TRichtung (*Choose)(World& world, TPFObject& m);
    Trail (*TrailOf)(const TPFObject& m);
    bool Grinds;  // Fraese3
};

// Keep test ----------------------------------------------------------------------------------

bool AheadAllows(World& world, TPFObject& m, const CodeSet& keepOn) {
    TPFObject* ahead = Beside(world, m, m.Dir);
    if (IsHeroCell(world, ahead)) {
        HeroDies(world, ahead->X, ahead->Y);
        return true;
    }
    return IsOpen(ahead) || keepOn.Has(ahead);
}

// 12 chances in 15 to go on as before where the cell ahead allows it; a blocked machine stays
// blocked.
std::optional<TRichtung> KeepTest(World& world, TPFObject& m, const CodeSet& keepOn) {
    if (m.Dir == TRichtung::AufDerStelle || world.Rng(15) <= 2) return std::nullopt;
    if (IsBlocked(m.Dir) || AheadAllows(world, m, keepOn)) return m.Dir;
    return std::nullopt;
}

// Only a real direction has a straight back.
bool IsStraightBack(const TPFObject& m, TRichtung dir) {
    return IsMoving(m.Dir) && dir == Opposite(m.Dir);
}

template <typename Accepts>
TRichtung DrawAround(World& world, const TPFObject& m, bool backAllowed, Accepts accepts) {
    Candidates list;
    for (TRichtung dir : AroundOrder) {
        if (!backAllowed && IsStraightBack(m, dir)) continue;
        if (accepts(Beside(world, m, dir))) list.Add(dir);
    }
    return list.Draw(world);
}

// A Fraese1 turns audibly only in the "on change of direction" mode, as a capped voice; the
// other machines restart the one static buffer whatever the mode.
TRichtung Announce(World& world, const TPFObject& m, TRichtung next, bool always) {
    if (next == m.Dir) return next;
    if (always) {
        world.Sound->PlayAt(SoundId::WAV_FRAESE, m.PixelX, m.PixelY);
    } else if (world.SoundOpts.Cutter == CreatureSoundMode::OnTurn) {
        world.Sound->PlayVoice(VoiceKind::CutterTurn, m.PixelX, m.PixelY);
    }
    return next;
}

bool OpenOrDiggable(const TPFObject* cell) {
    return IsOpen(cell) || Diggable.Has(cell);
}

TRichtung ChooseFraese1(World& world, TPFObject& m) {
    const std::optional<TRichtung> keep = KeepTest(world, m, KeepsOn);
    const TRichtung next = keep ? *keep : DrawAround(world, m, false, OpenOrDiggable);
    return Announce(world, m, next, false);
}

// Fraese2 follows the wall on its right where it can, prefers open space, and digs only when
// walled in.
TRichtung ChooseFraese2Quietly(World& world, TPFObject& m) {
    if (IsMoving(m.Dir) && IsOpen(Beside(world, m, TurnRight(m.Dir)))) return TurnRight(m.Dir);
    if (const std::optional<TRichtung> keep = KeepTest(world, m, KeepsOn)) return *keep;
    const TRichtung open = DrawAround(world, m, true, IsOpen);
    if (open != TRichtung::AufDerStelle) return open;
    return DrawAround(world, m, false, [](const TPFObject* c) { return Diggable.Has(c); });
}

TRichtung ChooseFraese2(World& world, TPFObject& m) {
    return Announce(world, m, ChooseFraese2Quietly(world, m), true);
}

TRichtung ChooseFraese3(World& world, TPFObject& m) {
    const std::optional<TRichtung> keep = KeepTest(world, m, Fraese3KeepsOn);
    // Material that another Fraese3 is already grinding is left to it.
    const TRichtung next = keep ? *keep : DrawAround(world, m, false, [](const TPFObject* c) {
        return IsOpen(c) || (Fraese3TurnsInto.Has(c) && c->TrailCode == 0);
    });
    return Announce(world, m, next, true);
}

Trail HardIceTrail(const TPFObject& m) {
    return TerrainTrail(code::Harteis, SheetId::BM_HARTEIS, m.Param, TerrainHardIce);
}
Trail EarthTrail(const TPFObject& m) {
    return TerrainTrail(code::Erde, SheetId::BM_ERDE, m.Param, TerrainEarth);
}

constexpr CutterKind Fraese1Kind = {ChooseFraese1, HardIceTrail, false};
constexpr CutterKind Fraese2Kind = {ChooseFraese2, EarthTrail, false};
constexpr CutterKind Fraese3Kind = {ChooseFraese3, Fraese3Trail, true};

// Step -----------------------------------------------------------------------------------------

// The first tick of a step; false when blocked.
bool ClaimAhead(World& world, TPFObject& m, const CutterKind& kind) {
    TPFObject* target = Beside(world, m, m.Dir);
    if (IsHeroCell(world, target) && Touches(world, target->X, target->Y)) {
        HeroDies(world, target->X, target->Y);
        return true;
    }
    if (kind.Grinds && Grinds.Has(target)) {
        // Being ground: the material stays until the machine moves in, so no placeholder.
        target->TrailCode = code::Fraese3;
        target->TrailOwner = &m;
        return true;
    }
    if (SetsOff.Has(target) || (!kind.Grinds && HiddenMines.Has(target))) {
        m.Dir = TRichtung::AufDerStelle;
        WriteCell(world, code::ExplosionGross, target->X, target->Y, nullptr, true);
        return true;
    }
    const bool dig = Diggable.Has(target) || (kind.Grinds && Holds(target, code::Kiesel));
    if (Holds(target, code::Leer) || dig) {
        WriteCell(world, dig ? code::Platz190 : code::Platz189, target->X, target->Y, &m, true);
        m.ClaimA = target;
        return true;
    }
    m.Dir = Blocked(m.Dir);
    Redraw(world, m);
    return false;
}

void LeaveCell(World& world, TPFObject& m, const CutterKind& kind) {
    const Trail trail = kind.TrailOf(m);
    if (kind.Grinds) UseUpFraese3Load(m, trail.Code);
    const Offset o = DirectionOffset(m.Dir);
    TPFObject& laid = MoveObject(world, m, o.dx, o.dy, nullptr, trail.Code);
    if (trail.Terrain != 0) {
        laid.Frame = m.Param;
        world.Draw->RefreshEdges(laid, true);
    }
    if (kind.Grinds && HiddenMines.Has(m.Content)) ++m.MinesToLay;
}

void TakeDirection(World& world, TPFObject& m, const CutterKind& kind) {
    m.Dir = kind.Choose(world, m);
    m.Param = world.Rng(ParamFrames);
    if (kind.Grinds) ReadContent(world, m);
}

void StartOrStand(World& world, TPFObject& m, const CutterKind& kind) {
    m.Dir = kind.Choose(world, m);
    if (m.Dir == TRichtung::AufDerStelle) {
        m.StepTick = -1;
        m.Terrain = 0;
        return;
    }
    m.StepTick = 0;
    m.Timer2 = -1;
    m.Param = world.Rng(ParamFrames);
    if (kind.Grinds) ReadContent(world, m);
}

void CutterTick(World& world, TPFObject& m, const CutterKind& kind) {
    if (m.Timer2 >= 1) {
        --m.Timer2;
        return;
    }
    if (m.Timer2 == 0) {
        StartOrStand(world, m, kind);
        return;
    }
    const Trail preview = kind.TrailOf(m);
    m.Terrain = preview.Terrain;
    if (++m.StepTick >= TicksPerCell) m.StepTick = 0;
    // Standing or blocked while walking: nothing is drawn, claimed or moved until the step ends.
    if (IsMoving(m.Dir)) {
        world.Draw->DrawTrailPiece(m, preview.Piece);
        if (m.StepTick == 1 && !ClaimAhead(world, m, kind)) return;
        const Offset o = DirectionOffset(m.Dir);
        m.PixelX += o.dx;
        m.PixelY += o.dy;
    }
    if (m.StepTick == 0) {
        if (IsMoving(m.Dir)) LeaveCell(world, m, kind);
        TakeDirection(world, m, kind);
    }
    Redraw(world, m);
}

void Fraese1(World& world, TPFObject& m) {
    CutterTick(world, m, Fraese1Kind);
}
void Fraese2(World& world, TPFObject& m) {
    CutterTick(world, m, Fraese2Kind);
}
void Fraese3(World& world, TPFObject& m) {
    CutterTick(world, m, Fraese3Kind);
}

}  // namespace

void RegisterCutterHandlers(DispatchTables& tables) {
    On(tables.Mover, {code::Fraese1}, Fraese1);
    On(tables.Mover, {code::Fraese2}, Fraese2);
    On(tables.Mover, {code::Fraese3}, Fraese3);
}

}  // namespace grubnik
