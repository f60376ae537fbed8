// The named rules of the element table: properties that depend on the world, on the cell's own
// fields (gate kind, colour, direction) or on the file code an element was read as.
#include <array>

#include "engine/catalogue.h"
#include "engine/cell_writes.h"
#include "engine/element_table.h"
#include "engine/motion.h"
#include "engine/saturate.h"
#include "engine/world.h"

namespace grubnik::catalogue {
namespace {

using S = SheetId;
using D = TRichtung;

// Colour numbers of the file-code blocks, in block order.
constexpr std::array<std::uint8_t, 6> FileColourOrder = {4, 2, 6, 5, 3, 1};

// Sheets by colour 1..6 (yellow, green, red, blue, orange, lilac).
struct ColourSheets {
    ElementCode Code;
    std::array<SheetId, 6> Sheets;
};
constexpr std::array<ColourSheets, 3> ColourSheetTable = {{
    {code::Schalter,
     {S::BM_SCHALTER_Y, S::BM_SCHALTER_G, S::BM_SCHALTER_R, S::BM_SCHALTER_B, S::BM_SCHALTER_O,
      S::BM_SCHALTER_L}},
    {code::SchTuer,
     {S::BM_SCHTUER_Y, S::BM_SCHTUER_G, S::BM_SCHTUER_R, S::BM_SCHTUER_B, S::BM_SCHTUER_O,
      S::BM_SCHTUER_L}},
    {code::ZeitTuer,
     {S::BM_ZEITTUER_Y, S::BM_ZEITTUER_G, S::BM_ZEITTUER_R, S::BM_ZEITTUER_B, S::BM_ZEITTUER_O,
      S::BM_ZEITTUER_L}},
}};

// Sheets by heading: standing, right, up, left, down.
struct DirectionSheets {
    ElementCode Code;
    std::array<SheetId, 5> Sheets;
};
constexpr std::array<DirectionSheets, 5> DirectionSheetTable = {{
    {code::Flieger,
     {S::BM_FLIEGER_L, S::BM_FLIEGER_R, S::BM_FLIEGER_O, S::BM_FLIEGER_L, S::BM_FLIEGER_U}},
    {code::Kaefer,
     {S::BM_KAEFER_R, S::BM_KAEFER_R, S::BM_KAEFER_O, S::BM_KAEFER_L, S::BM_KAEFER_U}},
    {code::Fraese1,
     {S::BM_FRAESE1_R, S::BM_FRAESE1_R, S::BM_FRAESE1_O, S::BM_FRAESE1_L, S::BM_FRAESE1_U}},
    {code::Fraese2,
     {S::BM_FRAESE2_R, S::BM_FRAESE2_R, S::BM_FRAESE2_O, S::BM_FRAESE2_L, S::BM_FRAESE2_U}},
    {code::Fraese3,
     {S::BM_FRAESE3_R, S::BM_FRAESE3_R, S::BM_FRAESE3_O, S::BM_FRAESE3_L, S::BM_FRAESE3_U}},
}};

// Gate kinds 0..8; the secret kinds 5..8 all look alike.
constexpr std::array<SheetId, 9> GateSheets = {
    S::BM_SGATE_FREI,   S::BM_SGATE_GELB,   S::BM_SGATE_GRUEN,
    S::BM_SGATE_ROT,    S::BM_SGATE_BLAU,   S::BM_SGATE_GEHEIM,
    S::BM_SGATE_GEHEIM, S::BM_SGATE_GEHEIM, S::BM_SGATE_GEHEIM,
};

// Headings of the creature file codes: flyers list theirs in another order than the rest.
constexpr std::array<D, 4> FliegerFileHeadings = {D::NachRechts, D::NachUnten, D::NachLinks,
                                                  D::NachOben};
constexpr std::array<D, 4> CreatureFileHeadings = {D::NachLinks, D::NachUnten, D::NachRechts,
                                                   D::NachOben};

bool FreeGate(const TPFObject& obj) {
    return obj.Gate != nullptr && obj.Gate->Kind == 0;
}

// 0 standing, 1..4 moving or facing right, up, left, down; -1 for other headings.
int HeadingIndex(TRichtung dir) {
    const int d = static_cast<int>(dir);
    if (d <= 4) return d;
    if (d >= 9 && d <= 12) return d - 8;
    return -1;
}

}  // namespace

void StartAnimation(World& world, TPFObject& obj, const AnimFields& a) {
    SetAnim(world, obj, a.First, a.Count, a.Wait, a.Phase, a.End, a.Delay);
}

void MauerOnBorder(World& world, TPFObject& obj) {
    const bool border =
        obj.X == 0 || obj.Y == 0 || obj.X == world.Width - 1 || obj.Y == world.Height - 1;
    obj.Explodable = !border;
}

void CountMushroom(World& world, TPFObject&) {
    ++world.PilzCount;
}

void SGateByKind(World& world, TPFObject& obj) {
    obj.State = FreeGate(obj);
    obj.Frame = obj.State ? 1 : 0;
    if (obj.State) StartAnimation(world, obj, {1, 4, 0, 0, -10, 6});
}

void HarteisCountdown(World& world, TPFObject& obj) {
    const int wait = 200 + world.Rng(100);
    StartAnimation(world, obj, {10, 8, wait, 0, -100, 40});
}

void VulkanTimers(World& world, TPFObject& obj) {
    obj.Timer2 =
        Saturated(std::int64_t{world.Params.VulkanBasis} + world.Rng(world.Params.VulkanStreuung));
    const int phase = world.Rng(8);
    StartAnimation(world, obj, {0, 8, 0, phase, 0, 10});
}

void MineArmed(World& world, TPFObject& obj) {
    const int pause = 1 + world.Rng(200);
    StartAnimation(world, obj, {0, 4, 0, 0, pause, 20});
}

void PyramideBlink(World& world, TPFObject& obj) {
    obj.Timer2 = 100 + world.Rng(300);
    obj.AnimPhase = obj.Timer2;
}

void FeuerballLife(World& world, TPFObject& obj) {
    const int life = world.Params.FeuerballLeben;
    obj.Timer = life >= 1 ? world.Rng(life) + 2 : -1;
    obj.AnimWait = world.Rng(20);
}

void HeroUnique(World& world, TPFObject& obj) {
    TPFObject* previous = world.Hero;
    if (previous != nullptr && previous != &obj) {
        WriteCell(world, code::Leer, previous->X, previous->Y, nullptr, true);
    }
    world.Hero = &obj;
}

void StoneAtRest(World&, TPFObject& obj) {
    obj.HitSound = false;
    obj.SinkCode = 0;
}

void DropHeadsDown(World&, TPFObject& obj) {
    obj.Dir = D::NachUnten;
}

void Fraese3Counters(World&, TPFObject& obj) {
    obj.GravelEaten = 0;
    obj.GravelToLay = 0;
    obj.MinesToLay = 0;
}

void RedrawVisited(World& world, TPFObject&) {
    if (world.Cur != nullptr) world.Draw->DrawObject(*world.Cur);
}

// A chain explosion claims the free cells around it and sets the plain explosions beside it
// erupting, except those that are about to leave a ruby.
void ExplosionRing(World& world, TPFObject& obj) {
    const int cx = obj.X, cy = obj.Y;
    for (int x = cx - 1; x <= cx + 1; ++x) {
        for (int y = cy - 1; y <= cy + 1; ++y) {
            if ((x == cx && y == cy) || !world.InLevel(x, y)) continue;
            const TPFObject& cell = world.At(x, y);
            // At level start the cells after this one are still blank objects; only the code
            // grid tells an empty cell from a wall waiting for its set-up.
            if (cell.Code == code::Leer && world.CodeAt(x, y) == code::Leer) {
                WriteCell(world, code::Platz180, x, y, &obj, true);
            } else if (cell.Code == code::Explosion && cell.Content != code::Rubin) {
                WriteCell(world, code::ExplosionAusbruch, x, y, cell.Owner, true);
            }
        }
    }
}

void SGateSheet(TPFObject& obj) {
    if (obj.Gate != nullptr && obj.Gate->Kind < GateSheets.size()) {
        obj.Sheet = GateSheets[obj.Gate->Kind];
    }
}

void MW3SchalterSheet(TPFObject& obj) {
    obj.Sheet = obj.Param == 307 ? S::BM_MW3SCHALTER_L : S::BM_MW3SCHALTER_R;
}

void ColourSheet(TPFObject& obj) {
    if (obj.Colour < 1 || obj.Colour > 6) return;
    for (const ColourSheets& row : ColourSheetTable) {
        if (row.Code == obj.Code) obj.Sheet = row.Sheets[obj.Colour - 1];
    }
}

void DirectionSheet(TPFObject& obj) {
    const int heading = HeadingIndex(obj.Dir);
    if (heading < 0) return;
    for (const DirectionSheets& row : DirectionSheetTable) {
        if (row.Code == obj.Code) obj.Sheet = row.Sheets[heading];
    }
}

void FliegerDirection(TPFObject& obj, int index) {
    obj.Dir = FliegerFileHeadings[index];
}

void CreatureDirection(TPFObject& obj, int index) {
    obj.Dir = CreatureFileHeadings[index];
}

void FalltorNCount(TPFObject& obj, int index) {
    obj.Param = index + 1;
    obj.Frame = index + 9;
}

void FalltorUCount(TPFObject& obj, int index) {
    obj.Param = index + 1;
}

void MW3SchalterCode(TPFObject& obj, int index) {
    obj.Param = 307 + index;
}

void ZeitschalterColourSeconds(TPFObject& obj, int index) {
    obj.Colour = FileColourOrder[index / 6];
    obj.Param = 5 * (index % 6 + 1);
}

void ZeitTuerColour(TPFObject& obj, int index) {
    obj.Colour = FileColourOrder[index];
}

void SchalterColourState(TPFObject& obj, int index) {
    obj.Colour = FileColourOrder[index / 2];
    obj.State = index % 2 == 1;
    obj.Frame = obj.State ? 6 : 0;
}

// Switch doors list their pairs open first, the opposite of the switches.
void SchTuerColourState(TPFObject& obj, int index) {
    obj.Colour = FileColourOrder[index / 2];
    obj.State = index % 2 == 0;
    obj.Frame = obj.State ? 8 : 0;
}

void BlueNumber(TPFObject& obj, int index) {
    obj.Param = index + 1;
    obj.Colour = 4;
}

// The red doors hide their number.
void BstTuereHiddenNumber(TPFObject& obj, int index) {
    obj.Param = index + 1;
    obj.Colour = 3;
    obj.Transparent = true;
}

}  // namespace grubnik::catalogue
