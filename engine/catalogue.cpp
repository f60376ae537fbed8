// The element table: one row per code or per range of codes that share their set-up, in code order,
// and the name look-ups over it. Set-up itself reads the rows (cell_setup.cpp).
#include <array>
#include <cstdint>

#include "engine/catalogue.h"
#include "engine/element_table.h"

namespace grubnik {
namespace catalogue {
namespace {

using S = SheetId;
using namespace flag;

// The first argument picks the gem: 0 Diamant, 1 Smaragd, 2 Rubin. The table passes tile 4 for the
// plain walls and 21 for the joined ones, the same numbers that the Mauer and MauerAnschluss rows
// use as their first frame, so a change to those frames concerns these sheets too.
constexpr SheetId DiamantWall(int tile) {
    return GemInWallSheet(0, tile);
}
constexpr SheetId SmaragdWall(int tile) {
    return GemInWallSheet(1, tile);
}
constexpr SheetId RubinWall(int tile) {
    return GemInWallSheet(2, tile);
}

// Shared shapes of rows.
constexpr ElementRow AcidPool(ElementRow r, SheetId sheet) {
    // The left, middle and right pool pieces share these animation numbers and differ in code,
    // name and sheet alone. Keeping the numbers in one place keeps neighbouring pieces of a pool
    // in the same rhythm.
    return r.StaticSetUp(false, 0).With(Acid).SetAnim(0, 5, -10, 0, -10, 6).On(sheet);
}
// Adds the fixed wall set-up to a row and hands it back, so further calls can refine it, as
// Schalter does with KeepsParameters. It is also laid over finished Glyphs rows, which relies on
// StaticSetUp leaving their sheet and frames as they are. Plain Mauer doesn't go through here: it
// sets Hard but keeps the default set-up, whose first argument is true instead of false.
constexpr ElementRow FixedWall(ElementRow r) {
    return r.StaticSetUp(false, 0).With(Hard);
}
// MagicWall1 passes true for e; MagicWall2, MagicWall3 and Filter pass false and add
// TimerStart(-1) themselves. MW3Schalter has the same count, end and delay but starts at frame 1,
// so it spells out its own fields and doesn't follow a change made here.
constexpr ElementRow MagicWallRow(ElementRow r, bool e) {
    return r.StaticSetUp(e, 0).Fields({.First = 0, .Count = 4, .End = 0, .Delay = 2});
}
// A crate with something in it. It has the same mover set-up as the empty Kiste, but also records
// its content, is Hard and starts the second timer. The content is the code of the loose element,
// such as code::Bombe for KisteBombe, not the code of a wall or fixed variant.
constexpr ElementRow Crate(ElementRow r, ElementCode content) {
    return r.MoverSetUp(false, false, false, false).Holds(content).With(Hard).Timer2Start(50, 200);
}
// Loose gems and glass. Each row passes its own base and spread for the second timer, and the
// pairs in the table all add up to 250: 50 and 200 for Diamant and Glas, 30 and 220 for Smaragd,
// 70 and 180 for Rubin. Ball has the same mover set-up but no second timer, so it is written
// without this helper.
constexpr ElementRow Gem(ElementRow r, int spreadBase, int spread) {
    return r.MoverSetUp(true, false, true, true).Timer2Start(spreadBase, spread);
}
// The fixed counterparts of the loose gems: items instead of movers, and Rounded. All three take
// the timer numbers 50 and 200, whatever their loose gem uses. RubinFest adds NotExplodable in its
// own row, as Rubin does, so that flag has to be kept in step by hand.
constexpr ElementRow FixedGem(ElementRow r) {
    return r.ItemSetUp(true).With(Rounded).Timer2Start(50, 200);
}
// A gem buried in terrain 1 (Schnee), 2 (Erde) or 3 (Gras), the same numbers those elements pass
// to StaticSetUp.
constexpr ElementRow HiddenGem(ElementRow r, int terrain) {
    // The frame is 4 * (terrain - 1): 0 for snow, 4 for earth and 8 for grass. The kind of gem
    // plays no part, so SchneeDiamant, SchneeSmaragd and SchneeRubin get the same frame and differ
    // only in code and name. Terrain must be at least 1, because 0 would give frame -4.
    return r.StaticSetUp(true, terrain)
        .With(Collectable)
        .On(S::BM_VERSTOBJEKTE)
        .Frame(4 * (terrain - 1));
}
// Unlike FixedWall this doesn't call StaticSetUp, so a wall with a gem keeps the default set-up,
// as plain Mauer does. The sheet comes ready from DiamantWall, SmaragdWall or RubinWall, which
// have already worked the wall tile into it; no frame is set here.
constexpr ElementRow WallGem(ElementRow r, SheetId sheet) {
    return r.With(Hard).Timer2Start(50, 200).On(sheet);
}
// Codes that stand in a cell on behalf of another object, such as the Platz170 a balloon writes
// into the cells it is about to enter. Extra flags are joined to the placeholder flag, for example
// Open for Platz173.
constexpr ElementRow Placeholder(ElementCode c, std::string_view name, std::uint32_t flags = 0) {
    // The flag needs its qualifier, because inside this function the plain name Placeholder means
    // the function itself. Platz185 calls StaticSetUp on the finished row, so its set-up differs
    // from that of the other placeholders.
    return Element(c, name).With(flag::Placeholder | flags).Timer2Start(10);
}
// Creatures that keep moving about: Flieger, Kaefer, JamJam and the three Fraese rows. Count and
// delay set the animation, for instance 4 frames at delay 6 for Flieger. Grubnik and Feuerball
// also use StepTickZero but must not carry Creature, so their rows are written out in full.
constexpr ElementRow Walker(ElementRow r, int count, bool e, int delay) {
    return r.AnimSetUp(0, count, e, false, 0, delay).With(StepTickZero | Creature);
}
// Short effects such as explosions, breaking glass and burst balls. They differ from Walker in the
// fourth and fifth arguments, true and -1 instead of false and 0. The first frame lets two effects
// share a sheet: BallWeg starts at 0 and BallWeg2 at 5, with 5 frames each, so their pictures
// follow one another without overlapping.
constexpr ElementRow Flash(ElementRow r, int first, int count, bool e, int delay) {
    return r.AnimSetUp(first, count, e, true, -1, delay);
}
// Only arcs that are Rounded come through here. BogenC to BogenE, their fixed forms and BogenI to
// BogenK use the same sheet but are not Rounded, so they have rows of their own. The fixed arcs
// pass false for e and the others true.
constexpr ElementRow Arc(ElementRow r, bool e, int frame) {
    return r.StaticSetUp(e, 0).With(Hard | Rounded).On(S::BM_BOGEN).Frame(frame);
}
// One row for ten consecutive codes that share a sheet.
constexpr ElementRow Glyphs(ElementCode first, SheetId sheet) {
    // The frame is the code's distance from the first code: 322 in the row that starts at 319
    // shows frame 3. Every such row is named Zeichen, so the name alone doesn't tell which
    // character a cell holds. The caller decides about walls: the rows from 319 to 368 are wrapped
    // in FixedWall, the later ones are not Hard.
    return Elements(first, first + 9, "Zeichen").On(sheet).FramesByCode(0);
}
// A pair of codes with the same flags and curve. The pairs without Rounded, which start at 631,
// 633, 639 and 641, are the ones whose codes RiseDecision in balloon.cpp lists by number, so
// adding or moving a pair means changing those lists too.
constexpr ElementRow Bogen2(ElementCode first, std::uint32_t flags, int curve) {
    // The frame base is the pair's distance from code::Bogen2, which is 629, so frames run on
    // through all eight pairs. The pair at 643 has base 14, and its second code 644 shows frame
    // 15. The qualifier is needed because Bogen2 alone names this function.
    return Elements(first, first + 1, "Bogen2")
        .With(Hard | flags)
        .Curve(curve)
        .On(S::BM_BOGEN2)
        .FramesByCode(first - code::Bogen2);
}
// Mauerspitze7 to Mauerspitze14, codes 645 to 652. The four without Rounded are 647, 648, 651 and
// 652, and RiseDecision lists these by number as shapes a balloon rolls off.
constexpr ElementRow Spitze(ElementCode c, std::string_view name, std::uint32_t flags) {
    // Subtracting 639 carries on the sheet's numbering after Mauerspitze1 to Mauerspitze6, which
    // hold frames 0 to 5: code 645 gets frame 6 and code 652 gets frame 13. If these codes move,
    // the constant has to move with them.
    return Element(c, name).With(Hard | flags).Curve(2).On(S::BM_MAUERSPITZEN).Frame(c - 639);
}
// The variants differ in their grow flags alone, from all four directions for the plain Wachsmauer
// to a single one for WachsmauerR. The last letters of the names follow German, so U goes with
// GrowDown and O with GrowUp.
constexpr ElementRow Wachsmauer(ElementCode c, std::string_view name, std::uint32_t grow) {
    return Element(c, name)
        .MoverSetUp(false, false, false, false)
        .With(Hard | grow)
        .Fields({.Delay = 5})
        .On(S::BM_WACHSMAUER);
}

// Codes without a row of their own get the default: Static(true, 0), frame 0 of BM_MAUERN.
// A plain array: deducing std::array's size from this many rows exceeds Clang's nesting limit.
constexpr ElementRow Rows[] = {
    Element(code::Leer, "Leer").With(Open).Drawn(Look::ClearedAtOnce),
    Element(code::Schnee, "Schnee").StaticSetUp(true, 1).On(S::BM_SCHNEE).Frame(0, 18),
    FixedWall(Element(code::Unsichtbar, "Unsichtbar")).On(S::BM_UNSICHTBAR),
    Element(code::Mauer, "Mauer").With(Hard).Frame(4, 7).Then(MauerOnBorder),
    FixedWall(Element(code::MauerFest, "MauerFest")).Frame(11, 7),
    FixedWall(Element(code::MauerFest2, "MauerFest2")).Frame(3),
    Element(code::AusgangZu, "AusgangZu").With(Hard | StateOff).On(S::BM_AUSGANG_Z),
    FixedWall(Element(code::Tor1, "Tor1")).On(S::BM_TORE).Frame(0),
    FixedWall(Element(code::Tor2, "Tor2")).On(S::BM_TORE).Frame(1),
    FixedWall(Element(code::Tor3, "Tor3")).On(S::BM_TORE).Frame(2),
    FixedWall(Element(code::Tor4, "Tor4")).On(S::BM_TORE).Frame(3),
    FixedWall(Element(code::TorVerdeckt1, "TorVerdeckt1")).On(S::BM_TORE).Frame(9),
    FixedWall(Element(code::TorVerdeckt2, "TorVerdeckt2")).On(S::BM_TORE).Frame(9),
    FixedWall(Element(code::TorVerdeckt3, "TorVerdeckt3")).On(S::BM_TORE).Frame(9),
    FixedWall(Element(code::TorVerdeckt4, "TorVerdeckt4")).On(S::BM_TORE).Frame(9),
    AcidPool(Element(code::SaeureL, "SaeureL"), S::BM_SAEURE_L),
    AcidPool(Element(code::SaeureM, "SaeureM"), S::BM_SAEURE_M),
    AcidPool(Element(code::SaeureR, "SaeureR"), S::BM_SAEURE_R),
    Element(code::Pilz, "Pilz")
        .StaticSetUp(true, 4)
        .With(KillsCreatures)
        .On(S::BM_PILZ)
        .Frame(0, 10)
        .Then(CountMushroom),
    Element(code::Fliegen, "Fliegen").StaticSetUp(false, 0).TimerStart(-1).On(S::BM_FLIEGEN),
    Element(code::Zapfen, "Zapfen").StaticSetUp(true, 1).On(S::BM_ZAPFEN).Frame(0, 10),
    Arc(Element(code::Bogen, "Bogen"), true, 4),
    Arc(Element(code::BogenFest, "BogenFest"), false, 5),
    Element(code::Treibsand1, "Treibsand1").StaticSetUp(false, 5).On(S::BM_TREIBSAND).Frame(0, 16),
    Element(code::Treibsand2, "Treibsand2").StaticSetUp(false, 5).On(S::BM_TREIBSAND).Frame(0, 16),
    Element(code::Treibsand3, "Treibsand3").StaticSetUp(false, 5).On(S::BM_TREIBSAND).Frame(0, 16),
    Element(code::Treibsand4, "Treibsand4").StaticSetUp(false, 5).On(S::BM_TREIBSAND).Frame(0, 16),
    MagicWallRow(Element(code::MagicWall1, "MagicWall1"), true).On(S::BM_MAGICWALL1),
    MagicWallRow(Element(code::MagicWall2, "MagicWall2"), false)
        .TimerStart(-1)
        .On(S::BM_MAGICWALL2),
    FixedWall(Element(code::Zeitschalter, "Zeitschalter")).With(KeepsParameters).On(S::BM_FARBEN),
    FixedWall(Element(code::FalltorN, "FalltorN")).With(KeepFrame).On(S::BM_FALLTOR_N),
    FixedWall(Element(code::FalltorU, "FalltorU")).On(S::BM_FALLTOR_U),
    FixedWall(Element(code::FalltorZ, "FalltorZ")).SetAnim(1, 8, 0, 0, -1, 6).On(S::BM_FALLTOR_Z),
    FixedWall(Element(code::DrehtuerO, "DrehtuerO")).On(S::BM_DREHTUER_O),
    FixedWall(Element(code::DrehtuerR, "DrehtuerR")).On(S::BM_DREHTUER_R),
    FixedWall(Element(code::DrehtuerU, "DrehtuerU")).On(S::BM_DREHTUER_U),
    FixedWall(Element(code::DrehtuerL, "DrehtuerL")).On(S::BM_DREHTUER_L),
    Element(code::WippeL, "WippeL").StaticSetUp(false, 0).On(S::BM_WIPPE_L),
    Element(code::WippeR, "WippeR").StaticSetUp(false, 0).On(S::BM_WIPPE_R),
    FixedWall(Element(code::SGate, "SGate")).With(Rounded).Then(SGateByKind).SheetBy(SGateSheet),
    Element(code::Harteis, "Harteis")
        .StaticSetUp(true, 6)
        .On(S::BM_HARTEIS)
        .Frame(0, 10)
        .Then(HarteisCountdown)
        .Drawn(Look::DrawnAtOnce),
    Element(code::Vulkan, "Vulkan")
        .StaticSetUp(false, 0)
        .With(Rounded)
        .On(S::BM_VULKAN)
        .Then(VulkanTimers),
    Element(code::Ausbruch, "Ausbruch")
        .AnimSetUp(0, 20, true, true, 0, 6)
        .With(Rounded)
        .On(S::BM_AUSBRUCH),
    Element(code::Erde, "Erde").StaticSetUp(true, 2).On(S::BM_ERDE).Frame(0, 18),
    MagicWallRow(Element(code::Filter, "Filter"), false).TimerStart(-1).On(S::BM_FILTER),
    Arc(Element(code::BogenA, "BogenA"), true, 0),
    Arc(Element(code::BogenB, "BogenB"), true, 1),
    Arc(Element(code::BogenFestA, "BogenFestA"), false, 2),
    Arc(Element(code::BogenFestB, "BogenFestB"), false, 3),
    FixedWall(Element(code::Schalter, "Schalter")).With(KeepsParameters).SheetBy(ColourSheet),
    Element(code::Kiesel, "Kiesel")
        .StaticSetUp(true, 7)
        .Timer2Start(-1)
        .On(S::BM_KIESELFEST)
        .Frame(0, 20),
    Element(code::Felsen, "Felsen").StaticSetUp(false, 2).On(S::BM_FELSEN).Frame(0, 8),
    WallGem(Element(code::MauerDiamant, "MauerDiamant"), DiamantWall(4)),
    WallGem(Element(code::MauerSmaragd, "MauerSmaragd"), SmaragdWall(4)),
    WallGem(Element(code::MauerRubin, "MauerRubin"), RubinWall(4)),
    Element(code::MauerBall, "MauerBall").With(Hard).On(S::BM_BALL).Frame(10),
    Element(code::MauerBombe, "MauerBombe").With(Hard).On(S::BM_BOMBE).Frame(2),
    MagicWallRow(Element(code::MagicWall3, "MagicWall3"), false)
        .TimerStart(-1)
        .On(S::BM_MAGICWALL3),
    Element(code::MW3Schalter, "MW3Schalter")
        .StaticSetUp(false, 0)
        .Fields({.First = 1, .Count = 4, .End = 0, .Delay = 2})
        .TimerStart(-1)
        .SheetBy(MW3SchalterSheet),
    Element(code::Gras, "Gras").StaticSetUp(true, 3).On(S::BM_GRAS).Frame(0, 10),
    Element(code::Unsichtbar2, "Unsichtbar2").With(Hard).On(S::BM_UNSICHTBAR),
    Element(code::Stein, "Stein")
        .MoverSetUp(true, false, true, false)
        .On(S::BM_STEIN)
        .Then(StoneAtRest),
    Element(code::Bombe, "Bombe").MoverSetUp(true, false, true, false).On(S::BM_BOMBE),
    Element(code::Kiste, "Kiste").MoverSetUp(false, false, false, false).On(S::BM_KISTE),
    Element(code::Ballon, "Ballon").MoverSetUp(false, true, true, false).On(S::BM_BALLON),
    Element(code::Nuss, "Nuss").MoverSetUp(true, false, true, false).On(S::BM_NUSS),
    Element(code::Mine, "Mine")
        .MoverSetUp(true, false, true, false)
        .On(S::BM_MINE)
        .Frame(3)
        .Then(MineArmed),
    Element(code::Rampe1, "Rampe1").MoverSetUp(false, false, false, false).On(S::BM_RAMPE).Frame(0),
    Element(code::Rampe2, "Rampe2").MoverSetUp(false, false, false, false).On(S::BM_RAMPE).Frame(1),
    Crate(Element(code::KisteDiamant, "KisteDiamant"), code::Diamant).On(S::BM_DIAMANT_K),
    Crate(Element(code::KisteRubin, "KisteRubin"), code::Rubin).On(S::BM_RUBIN_K),
    Crate(Element(code::KisteSmaragd, "KisteSmaragd"), code::Smaragd).On(S::BM_SMARAGD_K),
    Crate(Element(code::KisteBombe, "KisteBombe"), code::Bombe).On(S::BM_BOMBE).Frame(1),
    Crate(Element(code::KisteBall, "KisteBall"), code::Ball).On(S::BM_BALL).Frame(9),
    Elements(74, 80),
    Element(code::Pyramide, "Pyramide")
        .ItemSetUp(true)
        .On(S::BM_PYRAMIDE)
        .Frame(0, 2)
        .Then(PyramideBlink),
    Element(code::Ball, "Ball").MoverSetUp(true, false, true, true).On(S::BM_BALL),
    Gem(Element(code::Diamant, "Diamant"), 50, 200).On(S::BM_DIAMANT),
    Element(code::Dynamit, "Dynamit").ItemSetUp(true).On(S::BM_DYNAMIT),
    Flash(Element(code::DynamitBrennt, "DynamitBrennt"), 1, 5, false, 4).On(S::BM_DYNAMIT),
    Element(code::Schluessel1, "Schluessel1").ItemSetUp(true).On(S::BM_KEYS).Frame(0),
    Element(code::Schluessel2, "Schluessel2").ItemSetUp(true).On(S::BM_KEYS).Frame(1),
    Element(code::Schluessel3, "Schluessel3").ItemSetUp(true).On(S::BM_KEYS).Frame(2),
    Element(code::Schluessel4, "Schluessel4").ItemSetUp(true).On(S::BM_KEYS).Frame(3),
    Gem(Element(code::Glas, "Glas"), 50, 200).On(S::BM_GLAS),
    Gem(Element(code::Smaragd, "Smaragd"), 30, 220).On(S::BM_SMARAGD),
    Gem(Element(code::Rubin, "Rubin"), 70, 180).With(NotExplodable).On(S::BM_RUBIN),
    FixedGem(Element(code::DiamantFest, "DiamantFest")).On(S::BM_DIAMANT_F),
    FixedGem(Element(code::SmaragdFest, "SmaragdFest")).On(S::BM_SMARAGD_F),
    FixedGem(Element(code::RubinFest, "RubinFest")).With(NotExplodable).On(S::BM_RUBIN_F),
    Element(code::BallFest, "BallFest").ItemSetUp(true).With(Rounded).On(S::BM_BALL_F),
    Element(code::Schluessel5, "Schluessel5").ItemSetUp(true).On(S::BM_KEYS).Frame(4),
    Element(code::Schluessel6, "Schluessel6").ItemSetUp(true).On(S::BM_KEYS).Frame(5),
    Element(code::Schluessel7, "Schluessel7").ItemSetUp(true).On(S::BM_KEYS).Frame(6),
    Element(code::BstTaler, "BstTaler").ItemSetUp(true).With(KeepsParameters).On(S::BM_FARBEN),
    Element(code::Fragezeichen, "Fragezeichen")
        .AnimSetUp(0, 16, true, true, 0, 2)
        .With(Collectable | Rounded)
        .On(S::BM_FRAGEZCHN),
    Element(code::Pyramide2, "Pyramide2")
        .ItemSetUp(true)
        .On(S::BM_PYRAMIDE)
        .Frame(2, 2)
        .Then(PyramideBlink),
    Element(code::Oellampe, "Oellampe")
        .ItemSetUp(true)
        .With(Rounded)
        .Fields({.Wait = 10})
        .On(S::BM_OELLAMPE)
        .Frame(0, 8),
    Element(code::Farbrolle, "Farbrolle").ItemSetUp(true).With(Rounded).On(S::BM_FARBROLLE),
    Elements(105, 114),
    HiddenGem(Element(code::SchneeDiamant, "SchneeDiamant"), 1),
    HiddenGem(Element(code::ErdeDiamant, "ErdeDiamant"), 2),
    HiddenGem(Element(code::GrasDiamant, "GrasDiamant"), 3),
    HiddenGem(Element(code::SchneeSmaragd, "SchneeSmaragd"), 1),
    HiddenGem(Element(code::ErdeSmaragd, "ErdeSmaragd"), 2),
    HiddenGem(Element(code::GrasSmaragd, "GrasSmaragd"), 3),
    HiddenGem(Element(code::SchneeRubin, "SchneeRubin"), 1),
    HiddenGem(Element(code::ErdeRubin, "ErdeRubin"), 2),
    HiddenGem(Element(code::GrasRubin, "GrasRubin"), 3),
    Element(code::SchneeMine, "SchneeMine").StaticSetUp(true, 1).On(S::BM_MINE).Frame(4),
    Element(code::ErdeMine, "ErdeMine").StaticSetUp(true, 2).On(S::BM_MINE).Frame(5),
    Element(code::GrasMine, "GrasMine").StaticSetUp(true, 3).On(S::BM_MINE).Frame(6),
    Element(code::Grubnik, "Grubnik")
        .AnimSetUp(0, 8, true, false, -100, 5)
        .With(Transparent | StepTickZero | Open | IsHero | KillsCreatures)
        .On(S::BM_GRUBNIK)
        .Then(HeroUnique),
    Walker(Element(code::Flieger, "Flieger"), 4, true, 6)
        .SheetBy(DirectionSheet)
        .InSoundList(SoundListKind::Flyers),
    Walker(Element(code::Kaefer, "Kaefer"), 8, true, 1)
        .SheetBy(DirectionSheet)
        .InSoundList(SoundListKind::Beetles),
    Walker(Element(code::JamJam, "JamJam"), 4, true, 4).Timer2Start(0, 100).On(S::BM_JAMJAM),
    Element(code::Tropfen, "Tropfen")
        .MoverSetUp(true, false, false, false)
        .On(S::BM_TROPFEN)
        .Then(DropHeadsDown),
    Element(code::Frosch, "Frosch").MoverSetUp(false, false, false, false).On(S::BM_FROSCH),
    Element(code::Feuerball, "Feuerball")
        .AnimSetUp(0, 20, true, false, 0, 2)
        .With(StepTickZero | Open | KillsCreatures | Transparent)
        .On(S::BM_FEUERBALL)
        .Then(FeuerballLife)
        .InSoundList(SoundListKind::Fireballs),
    Walker(Element(code::Fraese1, "Fraese1"), 8, true, 8)
        .SheetBy(DirectionSheet)
        .InSoundList(SoundListKind::Cutters),
    Walker(Element(code::Fraese2, "Fraese2"), 8, true, 8)
        .SheetBy(DirectionSheet)
        .InSoundList(SoundListKind::Cutters),
    Walker(Element(code::Fraese3, "Fraese3"), 8, false, 8)
        .SheetBy(DirectionSheet)
        .Then(Fraese3Counters)
        .InSoundList(SoundListKind::Cutters),
    Elements(137, 143),
    FixedWall(Element(code::SchTuer, "SchTuer")).With(KeepsParameters).SheetBy(ColourSheet),
    // A numbered door starts shut even in a cell object that a previous attempt left open.
    FixedWall(Element(code::BstTuere, "BstTuere"))
        .TimerStart(0)
        .With(StateOff | KeepsParameters)
        .On(S::BM_FARBEN),
    FixedWall(Element(code::ZeitTuer, "ZeitTuer"))
        .With(StateOff | KeepsParameters)
        .SheetBy(ColourSheet),
    FixedWall(Element(code::Tor5, "Tor5")).On(S::BM_TORE).Frame(4),
    FixedWall(Element(code::Tor6, "Tor6")).On(S::BM_TORE).Frame(5),
    FixedWall(Element(code::Tor7, "Tor7")).On(S::BM_TORE).Frame(6),
    FixedWall(Element(code::TorVerdeckt5, "TorVerdeckt5")).On(S::BM_TORE).Frame(9),
    FixedWall(Element(code::TorVerdeckt6, "TorVerdeckt6")).On(S::BM_TORE).Frame(9),
    FixedWall(Element(code::TorVerdeckt7, "TorVerdeckt7")).On(S::BM_TORE).Frame(9),
    FixedWall(Element(code::TorVerdeckt8, "TorVerdeckt8")).On(S::BM_TORE).Frame(9),
    FixedWall(Element(code::TorVerdeckt9, "TorVerdeckt9")).On(S::BM_TORE).Frame(9),
    Flash(Element(code::Nehmen, "Nehmen"), 0, 5, false, 2)
        .On(S::BM_NEHMEN)
        .Sound(SoundId::WAV_NEHMEN),
    Flash(Element(code::Explosion, "Explosion"), 0, 5, true, 2).On(S::BM_EXPLODIEREN),
    Flash(Element(code::ExplosionGross, "ExplosionGross"), 0, 5, false, 2).On(S::BM_EXPLODIEREN),
    Flash(Element(code::Explosion158, "Explosion158"), 0, 4, false, 2).On(S::BM_EXPLODIEREN),
    Flash(Element(code::Explosion159, "Explosion159"), 0, 4, false, 2).On(S::BM_EXPLODIEREN),
    Flash(Element(code::ExplosionZufall, "ExplosionZufall"), 0, 4, false, 2).On(S::BM_EXPLODIEREN),
    Flash(Element(code::NussKnack, "NussKnack"), 1, 8, true, 1)
        .On(S::BM_NUSSKNACK)
        .Sound(SoundId::WAV_NUSSKNACK)
        .Then(RedrawVisited),
    Flash(Element(code::BallWeg, "BallWeg"), 0, 5, false, 1)
        .On(S::BM_BALL_WEG)
        .Sound(SoundId::WAV_BALLWEG),
    Flash(Element(code::ExplosionBombe, "ExplosionBombe"), 0, 5, false, 2)
        .On(S::BM_EXPLODIEREN)
        .Then(ExplosionRing),
    Flash(Element(code::ExplosionKaefer, "ExplosionKaefer"), 0, 5, false, 2)
        .On(S::BM_EXPLODIEREN)
        .Then(ExplosionRing),
    Flash(Element(code::ExplosionJamJam, "ExplosionJamJam"), 0, 5, false, 2)
        .On(S::BM_EXPLODIEREN)
        .Then(ExplosionRing),
    Flash(Element(code::ExplosionAusbruch, "ExplosionAusbruch"), 0, 5, true, 2)
        .On(S::BM_EXPLODIEREN),
    Placeholder(code::Platz167, "Platz167"),
    Placeholder(code::Platz168, "Platz168"),
    Placeholder(code::Platz169, "Platz169"),
    Placeholder(code::Platz170, "Platz170"),
    Placeholder(code::Platz171, "Platz171"),
    Placeholder(code::Platz172, "Platz172"),
    Placeholder(code::Platz173, "Platz173", Open),
    Placeholder(code::Platz174, "Platz174", JoinsTerrain | KeepSheet).Drawn(Look::NeverDrawn),
    Placeholder(code::Platz175, "Platz175"),
    Placeholder(code::Platz176, "Platz176"),
    Placeholder(code::Platz177, "Platz177"),
    Placeholder(code::Platz178, "Platz178"),
    Placeholder(code::Platz179, "Platz179"),
    Placeholder(code::Platz180, "Platz180"),
    Element(code::AusgangOffen, "AusgangOffen")
        .With(Hard)
        .SetAnim(0, 7, 0, 0, 0, 5)
        .On(S::BM_AUSGANG_O),
    Placeholder(code::Platz182, "Platz182"),
    Placeholder(code::Platz183, "Platz183"),
    Placeholder(code::Platz184, "Platz184"),
    Placeholder(code::Platz185, "Platz185").StaticSetUp(false, 0),
    Placeholder(code::Platz186, "Platz186"),
    Placeholder(code::Platz187, "Platz187", Open),
    Placeholder(code::Platz188, "Platz188", JoinsTerrain | KeepSheet).Drawn(Look::NeverDrawn),
    Placeholder(code::Platz189, "Platz189", Open),
    Placeholder(code::Platz190, "Platz190", JoinsTerrain | KeepSheet).Drawn(Look::NeverDrawn),
    Placeholder(code::Platz191, "Platz191"),
    Element(code::DynamitPlatz, "DynamitPlatz"),
    FixedWall(Element(code::Tor8, "Tor8")).On(S::BM_TORE).Frame(7),
    FixedWall(Element(code::Tor9, "Tor9")).On(S::BM_TORE).Frame(8),
    Elements(195, 198),
    Flash(Element(code::GlasKlirr, "GlasKlirr"), 1, 8, true, 1)
        .On(S::BM_GLAS_KLIRR)
        .Sound(SoundId::WAV_GLASSKLIRR),
    Flash(Element(code::GlasPress, "GlasPress"), 1, 8, true, 1)
        .On(S::BM_GLAS_PRESS)
        .Sound(SoundId::WAV_GLASSPRESS),
    Element(code::KieselFallend, "KieselFallend")
        .MoverSetUp(true, false, false, false)
        .On(S::BM_KIESELFALLEN),
    Flash(Element(code::BallPlatzen, "BallPlatzen"), 15, 8, true, 0).On(S::BM_BALL),
    Flash(Element(code::BallPlatzen2, "BallPlatzen2"), 1, 8, true, 0).On(S::BM_BALL),
    Flash(Element(code::BallFestPlatzen, "BallFestPlatzen"), 1, 8, true, 0).On(S::BM_BALL_F),
    Flash(Element(code::BallWeg2, "BallWeg2"), 5, 5, false, 1)
        .On(S::BM_BALL_WEG)
        .Sound(SoundId::WAV_BALLWEG),
    // Growing grass still shows the element it overgrows.
    Element(code::GrasWachsen, "GrasWachsen")
        .StaticSetUp(true, 3)
        .With(JoinsTerrain | KeepSheet | KeepFrame)
        .Fields({.Wait = 5, .Delay = 5}),
    Flash(Element(code::FarbrolleAktiv, "FarbrolleAktiv"), 1, 8, true, 0).On(S::BM_FARBROLLE),
    Flash(Element(code::OellampeAktiv, "OellampeAktiv"), 8, 8, true, 0).On(S::BM_OELLAMPE),
    Elements(209, 228),
    Element(code::BogenC, "BogenC").With(Hard).On(S::BM_BOGEN).Frame(6),
    Element(code::BogenD, "BogenD").With(Hard).On(S::BM_BOGEN).Frame(7),
    Element(code::BogenE, "BogenE").With(Hard).On(S::BM_BOGEN).Frame(8),
    FixedWall(Element(code::BogenFestC, "BogenFestC")).On(S::BM_BOGEN).Frame(9),
    FixedWall(Element(code::BogenFestD, "BogenFestD")).On(S::BM_BOGEN).Frame(10),
    FixedWall(Element(code::BogenFestE, "BogenFestE")).On(S::BM_BOGEN).Frame(11),
    Element(code::MauerAnschluss, "MauerAnschluss").With(Hard).Frame(21, 7).Then(MauerOnBorder),
    Arc(Element(code::BogenF, "BogenF"), true, 12),
    Arc(Element(code::BogenG, "BogenG"), true, 15),
    Arc(Element(code::BogenH, "BogenH"), true, 16),
    Element(code::BogenI, "BogenI").On(S::BM_BOGEN).Frame(17),
    Element(code::BogenJ, "BogenJ").On(S::BM_BOGEN).Frame(20),
    Element(code::BogenK, "BogenK").On(S::BM_BOGEN).Frame(21),
    // The joined walls start with the look they have between two joining neighbours.
    WallGem(Element(code::MauerDiamant2, "MauerDiamant2"), DiamantWall(21)),
    WallGem(Element(code::MauerSmaragd2, "MauerSmaragd2"), SmaragdWall(21)),
    WallGem(Element(code::MauerRubin2, "MauerRubin2"), RubinWall(21)),
    Element(code::MauerBall2, "MauerBall2").With(Hard).On(S::BM_BALL).Frame(14),
    Element(code::MauerBombe2, "MauerBombe2").With(Hard).On(S::BM_BOMBE).Frame(6),
    Element(code::Mauerspitze1, "Mauerspitze1")
        .With(Hard | Rounded)
        .On(S::BM_MAUERSPITZEN)
        .Frame(0),
    FixedWall(Element(code::Mauerspitze2, "Mauerspitze2"))
        .With(Rounded)
        .On(S::BM_MAUERSPITZEN)
        .Frame(1),
    Element(code::Mauerspitze3, "Mauerspitze3")
        .With(Hard | Rounded)
        .On(S::BM_MAUERSPITZEN)
        .Frame(2),
    Element(code::Mauerspitze4, "Mauerspitze4").On(S::BM_MAUERSPITZEN).Frame(3),
    Element(code::Mauerspitze5, "Mauerspitze5").On(S::BM_MAUERSPITZEN).Frame(4),
    Element(code::Mauerspitze6, "Mauerspitze6").On(S::BM_MAUERSPITZEN).Frame(5),
    Elements(253, 254),
    Elements(255, 258).Becomes(code::Flieger, FliegerDirection),
    Elements(259, 262).Becomes(code::Kaefer, CreatureDirection),
    Elements(263, 266).Becomes(code::Fraese1, CreatureDirection),
    Elements(267, 275).Becomes(code::FalltorN, FalltorNCount),
    Elements(276, 284).Becomes(code::FalltorU, FalltorUCount),
    Elements(285, 288).Becomes(code::Fraese2, CreatureDirection),
    Elements(289, 292).Becomes(code::Fraese3, CreatureDirection),
    Elements(293, 297),
    FixedWall(Element(code::Plakat0, "Plakat0")).On(S::BM_PLAKAT).Frame(0),
    FixedWall(Element(code::Plakat1, "Plakat1")).On(S::BM_PLAKAT).Frame(1),
    FixedWall(Element(code::Plakat2, "Plakat2")).On(S::BM_PLAKAT).Frame(2),
    FixedWall(Element(code::Plakat3, "Plakat3")).On(S::BM_PLAKAT).Frame(3),
    FixedWall(Element(code::Plakat4, "Plakat4")).On(S::BM_PLAKAT).Frame(4),
    FixedWall(Element(code::Plakat5, "Plakat5")).On(S::BM_PLAKAT).Frame(5),
    FixedWall(Element(code::Plakat6, "Plakat6")).On(S::BM_PLAKAT).Frame(6),
    FixedWall(Element(code::Plakat7, "Plakat7")).On(S::BM_PLAKAT).Frame(7),
    FixedWall(Element(code::Plakat8, "Plakat8")).On(S::BM_PLAKAT).Frame(8),
    Elements(307, 308).Becomes(code::MW3Schalter, MW3SchalterCode),
    Element(code::Lichtschalter, "Lichtschalter")
        .StaticSetUp(false, 0)
        .On(S::BM_LICHTSCHALTER)
        .Frame(0),
    Element(code::LichtschalterAn, "LichtschalterAn")
        .StaticSetUp(false, 0)
        .On(S::BM_LICHTSCHALTER)
        .Frame(1),
    Elements(311, 318),
    FixedWall(Glyphs(319, S::BM_FONT1_1)),
    FixedWall(Glyphs(329, S::BM_FONT1_2)),
    FixedWall(Glyphs(339, S::BM_FONT1_3)),
    FixedWall(Glyphs(349, S::BM_FONT1_4)),
    FixedWall(Glyphs(359, S::BM_FONT1_5)),
    Glyphs(369, S::BM_FONT2_1),
    Glyphs(379, S::BM_FONT2_2).StaticSetUp(false, 0),
    Glyphs(389, S::BM_FONT2_3).StaticSetUp(false, 0),
    Glyphs(399, S::BM_FONT2_4).StaticSetUp(false, 0),
    Glyphs(409, S::BM_FONT2_5).StaticSetUp(false, 0),
    Elements(419, 468),
    Elements(469, 504).Becomes(code::Zeitschalter, ZeitschalterColourSeconds),
    Elements(505, 510).Becomes(code::ZeitTuer, ZeitTuerColour),
    Elements(511, 522).Becomes(code::Schalter, SchalterColourState),
    Elements(523, 534).Becomes(code::SchTuer, SchTuerColourState),
    Elements(535, 563).Becomes(code::BstTaler, BlueNumber),
    Elements(564, 592).Becomes(code::BstTuere, BlueNumber),
    Elements(593, 621).Becomes(code::BstTuere, BstTuereHiddenNumber),
    Wachsmauer(code::Wachsmauer, "Wachsmauer", GrowRight | GrowDown | GrowLeft | GrowUp),
    Wachsmauer(code::WachsmauerR, "WachsmauerR", GrowRight),
    Wachsmauer(code::WachsmauerL, "WachsmauerL", GrowLeft),
    Wachsmauer(code::WachsmauerRL, "WachsmauerRL", GrowRight | GrowLeft),
    Wachsmauer(code::WachsmauerU, "WachsmauerU", GrowDown),
    Wachsmauer(code::WachsmauerO, "WachsmauerO", GrowUp),
    Wachsmauer(code::WachsmauerOU, "WachsmauerOU", GrowUp | GrowDown),
    Bogen2(629, Rounded, 1),
    Bogen2(631, 0, 1),
    Bogen2(633, 0, 3),
    Bogen2(635, Rounded, 3),
    Bogen2(637, Rounded, 1),
    Bogen2(639, 0, 1),
    Bogen2(641, 0, 3),
    Bogen2(643, Rounded, 3),
    Spitze(code::Mauerspitze7, "Mauerspitze7", Rounded),
    Spitze(code::Mauerspitze8, "Mauerspitze8", Rounded),
    Spitze(code::Mauerspitze9, "Mauerspitze9", 0),
    Spitze(code::Mauerspitze10, "Mauerspitze10", 0),
    Spitze(code::Mauerspitze11, "Mauerspitze11", Rounded),
    Spitze(code::Mauerspitze12, "Mauerspitze12", Rounded),
    Spitze(code::Mauerspitze13, "Mauerspitze13", 0),
    Spitze(code::Mauerspitze14, "Mauerspitze14", 0),
};

// Rows follow each other without gap or overlap from code 0 to the last code.
constexpr bool RowsCoverEveryCode() {
    // The first code that no row has covered yet. After Elements(74, 80) it is 81, so the next row
    // must start at 81, which is Pyramide.
    int next = 0;
    for (const ElementRow& row : Rows) {
        // A gap, an overlap or a row out of order shows up as a First that differs from next. The
        // second test rejects a range written backwards, which could otherwise set next back.
        if (row.First != next || row.Last < row.First) return false;
        next = row.Last + 1;
    }
    // Catches a table that stops short or runs on: the last row ends at 652, so the count has to
    // be 653.
    return next == ElementCodeCount;
}
// Checked while compiling, so a new code without its row, or a row in the wrong place, stops the
// build instead of giving cells the set-up of another element.
static_assert(RowsCoverEveryCode(), "element rows out of step with their codes");

// The row of every code, indexed by code.
constexpr std::array<std::uint16_t, ElementCodeCount> RowIndex = [] {
    // Starts as all zeros. A code left out by every row would keep 0 and silently get the row of
    // Leer; the assertion above rules that out, and it also keeps the writes below inside the
    // array.
    std::array<std::uint16_t, ElementCodeCount> index{};
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        // Each code of a range gets the same row number, so 319 to 328 all lead to one Glyphs row.
        // Look-ups then cost two array reads instead of a search through the rows.
        for (int c = Rows[i].First; c <= Rows[i].Last; ++c)
            index[c] = static_cast<std::uint16_t>(i);
    }
    return index;
}();

// Does no range check: c must be below ElementCodeCount. Code that takes a value from elsewhere
// goes through RowOf, which tests it first.
constexpr const ElementRow& At(ElementCode c) {
    return Rows[RowIndex[c]];
}
// The coverage check compares code numbers alone and would accept a row with the wrong name. These
// samples, spread over the table, tie code constants to the names beside them.
static_assert(At(code::Stein).Name == "Stein" && At(code::Grubnik).Name == "Grubnik");
static_assert(At(code::Platz191).Name == "Platz191" && At(code::Tor9).Name == "Tor9");
// 418 is the last code of the last Glyphs row, so this also checks the far end of a range, not
// just its first code.
static_assert(At(code::Plakat8).Name == "Plakat8" && At(418).Name == "Zeichen");
static_assert(At(code::WachsmauerOU).Name == "WachsmauerOU");
// Pins the frame arithmetic of Spitze at its last code: 652 - 639 = 13.
static_assert(At(code::Mauerspitze14).Name == "Mauerspitze14" && At(652).FrameBase == 13);
// The same for Bogen2, where the frame depends on the place within the pair: base 14, plus 644,
// minus the row's first code 643, gives 15.
static_assert(At(644).FrameByCode && At(644).FrameBase + 644 - At(644).First == 15);

// Built as a range from 0 to 0 merely to obtain the default set-up. Its First and Last say nothing
// about the code that was asked for, so a caller must not read the code back from this row.
constexpr ElementRow DefaultRow = Elements(0, 0);

}  // namespace

// Accepts any code and returns a reference to a constant that lives as long as the program, so
// callers may keep it. Codes above MaxElementCode get the default row instead of an error.
const ElementRow& RowOf(ElementCode c) {
    return c <= MaxElementCode ? At(c) : DefaultRow;
}

}  // namespace catalogue

// Gives an empty view for codes above MaxElementCode. A code inside a named range gets the name of
// the whole range, so 629 and 644 both give Bogen2 and the name can't always be turned back into
// the same code.
std::string_view ElementName(ElementCode c) {
    return c <= MaxElementCode ? catalogue::RowOf(c).Name : std::string_view{};
}

// Searches the rows in code order for an exact match, including upper and lower case, and returns
// the first code of the row it finds. Where several rows share a name the lowest wins: Bogen2
// gives 629 and Zeichen gives 319.
std::optional<ElementCode> ElementByName(std::string_view name) {
    // Ranges such as Elements(74, 80) are given no name. Without this test an empty name could
    // match the first of them and return a code nobody asked for.
    if (name.empty()) return std::nullopt;
    for (const catalogue::ElementRow& row : catalogue::Rows) {
        if (row.Name == name) return row.First;
    }
    // An unknown name gives no value instead of code 0, which is a real element, Leer.
    return std::nullopt;
}

}  // namespace grubnik
