// The element catalogue: names, set-up forms and their exceptions, file codes turned into play
// codes, random start frames, and the looks that follow the neighbours.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/catalogue.h"
#include "tests/engine/cell_test_world.h"

namespace grubnik {
namespace {

using celltest::CellTest;
using ::testing::_;

// Both lookups report a miss through the value they return: ElementName gives an empty string,
// even one past MaxElementCode, and ElementByName gives nullopt.
TEST(CatalogueNames, NamesAndCodesMatch) {
    EXPECT_EQ(ElementName(code::Stein), "Stein");
    EXPECT_EQ(ElementName(code::WachsmauerOU), "WachsmauerOU");
    EXPECT_EQ(ElementName(code::Platz191), "Platz191");
    // A name can cover several codes. The way back from such a name yields one fixed code, here
    // code::Zeichen, so going from code to name to code need not end at the starting number.
    EXPECT_EQ(ElementName(337), "Zeichen");
    EXPECT_EQ(ElementName(77), "");   // default cell without a name
    EXPECT_EQ(ElementName(511), "");  // file-only code
    EXPECT_EQ(ElementName(MaxElementCode + 1), "");
    EXPECT_EQ(ElementByName("Zeichen"), code::Zeichen);
    EXPECT_EQ(ElementByName("Bogen2"), 629);
    EXPECT_EQ(ElementByName("Plakat8"), 306);
    EXPECT_EQ(ElementByName("TorVerdeckt9"), 154);
    EXPECT_EQ(ElementByName("Mauerspitze14"), 652);
    // "Steinchen" begins with the valid name "Stein", so a lookup that settled for a matching
    // prefix would be caught here.
    EXPECT_EQ(ElementByName("Steinchen"), std::nullopt);
    EXPECT_EQ(ElementByName(""), std::nullopt);
}

// Codes are visited in rising order, so the first code that carries a name is the one
// ElementByName must return. Later codes with the same name fail the insert and are skipped.
TEST(CatalogueNames, EveryNameLeadsBackToItsRange) {
    std::set<std::string> seen;
    for (int c = 0; c <= MaxElementCode; ++c) {
        const std::string_view name = ElementName(static_cast<ElementCode>(c));
        // The empty check has to come before the insert. Otherwise the empty name of codes such as
        // 77 would enter the set and raise the count below by one.
        if (name.empty() || !seen.insert(std::string(name)).second) continue;
        EXPECT_EQ(ElementByName(name), c) << name;
    }
    // Adding or removing a name in the catalogue changes this count, so the number has to be
    // changed along with it.
    EXPECT_EQ(seen.size(), 233u);  // every named code of the catalogue
}

// The position is part of the case because the same code can be explodable in one cell and not in
// another.
struct ExplodableCase {
    ElementCode Code;
    int X, Y;
    bool Explodable;
};

// In the 10 by 10 test level the outermost cells have a coordinate of 0 or 9. Mauer at 0,4 or 9,9
// must resist explosions, while at 1,4 or 8,8 it must not, and MauerAnschluss differs in the same
// way between 4,9 and 4,8. The other codes sit at 4,4, away from the border, so their result comes
// from the code alone.
TEST_F(CellTest, ExplodableExceptions) {
    const ExplodableCase cases[] = {
        {code::Mauer, 0, 4, false},         {code::Mauer, 9, 9, false},
        {code::Mauer, 4, 0, false},         {code::Mauer, 1, 4, true},
        {code::Mauer, 8, 8, true},          {code::MauerAnschluss, 4, 9, false},
        {code::MauerAnschluss, 4, 8, true}, {code::Rubin, 4, 4, false},
        {code::RubinFest, 4, 4, false},     {code::Fraese3, 4, 4, false},
        {code::Smaragd, 4, 4, true},        {code::DiamantFest, 4, 4, true},
        {code::Fraese2, 4, 4, true},        {code::MauerFest, 4, 4, false},
    };
    for (const ExplodableCase& c : cases) {
        SCOPED_TRACE(std::string(ElementName(c.Code)) + " at " + std::to_string(c.X) + "," +
                     std::to_string(c.Y));
        EXPECT_EQ(Write(c.Code, c.X, c.Y).Explodable, c.Explodable);
    }
}

// One row pairs a code as stored in a level file with the fields the object must show once that
// code has been written to a cell.
struct FileCodeCase {
    ElementCode File, Play;
    TRichtung Dir;
    int Colour;
    bool State;
    int Param, Frame;
    SheetId Sheet;
    bool Transparent;
};

// Many file codes fold into one play code, and what told them apart moves into the object's
// fields. For example 511 and 512 both become Schalter with colour 4, but 512 sets State and shows
// frame 6. For FalltorN the frame follows Param: 267 gives Param 1 and frame 9, 275 gives Param 9
// and frame 17, so the frame is Param plus 8.
TEST_F(CellTest, FileCodesBecomePlayCodesWithTheirParameters) {
    using D = TRichtung;
    using S = SheetId;
    const FileCodeCase cases[] = {
        {255, code::Flieger, D::NachRechts, 0, false, 0, 0, S::BM_FLIEGER_R, false},
        {256, code::Flieger, D::NachUnten, 0, false, 0, 0, S::BM_FLIEGER_U, false},
        {258, code::Flieger, D::NachOben, 0, false, 0, 0, S::BM_FLIEGER_O, false},
        {259, code::Kaefer, D::NachLinks, 0, false, 0, 0, S::BM_KAEFER_L, false},
        {261, code::Kaefer, D::NachRechts, 0, false, 0, 0, S::BM_KAEFER_R, false},
        {292, code::Fraese3, D::NachOben, 0, false, 0, 0, S::BM_FRAESE3_O, false},
        {511, code::Schalter, D::AufDerStelle, 4, false, 0, 0, S::BM_SCHALTER_B, false},
        {512, code::Schalter, D::AufDerStelle, 4, true, 0, 6, S::BM_SCHALTER_B, false},
        {522, code::Schalter, D::AufDerStelle, 1, true, 0, 6, S::BM_SCHALTER_Y, false},
        {523, code::SchTuer, D::AufDerStelle, 4, true, 0, 8, S::BM_SCHTUER_B, false},
        {524, code::SchTuer, D::AufDerStelle, 4, false, 0, 0, S::BM_SCHTUER_B, false},
        {469, code::Zeitschalter, D::AufDerStelle, 4, false, 5, 0, S::BM_FARBEN, false},
        {504, code::Zeitschalter, D::AufDerStelle, 1, false, 30, 0, S::BM_FARBEN, false},
        {476, code::Zeitschalter, D::AufDerStelle, 2, false, 10, 0, S::BM_FARBEN, false},
        {507, code::ZeitTuer, D::AufDerStelle, 6, false, 0, 0, S::BM_ZEITTUER_L, false},
        {267, code::FalltorN, D::AufDerStelle, 0, false, 1, 9, S::BM_FALLTOR_N, false},
        {275, code::FalltorN, D::AufDerStelle, 0, false, 9, 17, S::BM_FALLTOR_N, false},
        {284, code::FalltorU, D::AufDerStelle, 0, false, 9, 0, S::BM_FALLTOR_U, false},
        {307, code::MW3Schalter, D::AufDerStelle, 0, false, 307, 0, S::BM_MW3SCHALTER_L, false},
        {308, code::MW3Schalter, D::AufDerStelle, 0, false, 308, 0, S::BM_MW3SCHALTER_R, false},
        {563, code::BstTaler, D::AufDerStelle, 4, false, 29, 0, S::BM_FARBEN, false},
        {564, code::BstTuere, D::AufDerStelle, 4, false, 1, 0, S::BM_FARBEN, false},
        {621, code::BstTuere, D::AufDerStelle, 3, false, 29, 0, S::BM_FARBEN, true},
    };
    for (const FileCodeCase& c : cases) {
        SCOPED_TRACE("file code " + std::to_string(c.File));
        const TPFObject& obj = Write(c.File, 3, 3);
        EXPECT_EQ(obj.Code, c.Play);
        // The code grid must hold the play code too. If it kept the file code, the grid and the
        // object would disagree about the cell.
        EXPECT_EQ(world->CodeAt(3, 3), c.Play);
        EXPECT_EQ(obj.Dir, c.Dir);
        EXPECT_EQ(obj.Colour, c.Colour);
        EXPECT_EQ(obj.State, c.State);
        EXPECT_EQ(obj.Param, c.Param);
        EXPECT_EQ(obj.Frame, c.Frame);
        EXPECT_EQ(obj.Sheet, c.Sheet);
        EXPECT_EQ(obj.Transparent, c.Transparent);
        ClearCell(*world, 3, 3);  // a fresh object for the next case
        TPFObject& fresh = world->At(3, 3);
        // These fields are reset by hand so that a value left by one row cannot pass for the
        // result of the next. Set-up with a play code keeps such parameters, as the following test
        // shows.
        fresh.Colour = 0;
        fresh.Param = 0;
        fresh.State = false;
    }
}

// A play code such as BstTuere stands for many file codes, so it cannot say which number or colour
// is meant. Writing it over an object that already has them must therefore leave them in place.
TEST_F(CellTest, PlayCodesWithParametersKeepThemWhenRewritten) {
    TPFObject& door = Write(593, 2, 2);  // red numbered door that hides its number
    door.Timer = 3;
    door.Frame = 4;
    // The reference still names the object in cell 2,2, so the checks below see the result of this
    // second write. Timer and Frame were given unusual values above to show that they survive as
    // well.
    Write(code::BstTuere, 2, 2);
    EXPECT_EQ(door.Param, 1);
    EXPECT_EQ(door.Colour, 3);
    EXPECT_TRUE(door.Transparent);
    EXPECT_EQ(door.Timer, 3);
    EXPECT_EQ(door.Frame, 4);

    TPFObject& trapdoor = Write(270, 3, 2);  // FalltorN with 4 passages
    // File code 270 gave Param 4 and frame 4 + 8 = 12. After the rewrite Param is still the 2 set
    // here, and the frame is still 12, not 10: the picture is kept and not worked out again from
    // Param.
    trapdoor.Param = 2;
    Write(code::FalltorN, 3, 2);
    EXPECT_EQ(trapdoor.Param, 2);
    EXPECT_EQ(trapdoor.Frame, 12);
}

// Such a code is stored unchanged in both the object and the code grid, so it does not turn into
// Leer. It gets default properties, and Open stays false.
TEST_F(CellTest, CodesWithoutEntryLookEmptyButAreNot) {
    for (ElementCode c : {ElementCode{77}, ElementCode{420}, ElementCode{253}}) {
        SCOPED_TRACE(c);
        const TPFObject& obj = Write(c, 4, 4);
        EXPECT_EQ(obj.Code, c);
        EXPECT_EQ(world->CodeAt(4, 4), c);
        EXPECT_TRUE(obj.Passive);
        EXPECT_TRUE(obj.Explodable);
        EXPECT_FALSE(obj.Open);
        EXPECT_FALSE(obj.Falls);
        EXPECT_EQ(obj.Sheet, SheetId::BM_MAUERN);
        EXPECT_EQ(obj.Frame, 0);
        EXPECT_EQ(obj.AnimPhase, -1);
    }
}

// Each block writes one code that stands for a kind of set-up and checks the fields typical of it.
// The blocks use separate cells because each reference follows its cell: a second write there
// would change the object being checked.
TEST_F(CellTest, SetUpFormsGiveTheirProperties) {
    const TPFObject& stone = Write(code::Stein, 2, 2);
    EXPECT_FALSE(stone.Passive);
    EXPECT_TRUE(stone.Falls && stone.Rounded && !stone.Collectable);
    EXPECT_EQ(stone.StepTick, 0);

    const TPFObject& balloon = Write(code::Ballon, 3, 2);
    EXPECT_TRUE(balloon.Rises && !balloon.Falls);

    // Pictures in the key sheet are counted from zero, so Schluessel6 shows frame 5.
    const TPFObject& key = Write(code::Schluessel6, 4, 2);
    EXPECT_TRUE(key.Passive && key.Collectable && key.Explodable);
    EXPECT_EQ(key.Sheet, SheetId::BM_KEYS);
    EXPECT_EQ(key.Frame, 5);

    const TPFObject& crate = Write(code::KisteBall, 5, 2);
    EXPECT_EQ(crate.Content, code::Ball);
    EXPECT_TRUE(crate.Hard);
    EXPECT_EQ(crate.Sheet, SheetId::BM_BALL);
    EXPECT_EQ(crate.Frame, 9);
    // The timer may be any value from 50 to 249, so only its bounds can be checked. The upper
    // bound is exclusive, as it is for the AnimWait checks below.
    EXPECT_GE(crate.Timer2, 50);
    EXPECT_LT(crate.Timer2, 250);

    const TPFObject& flash = Write(code::Nehmen, 6, 2);
    EXPECT_TRUE(flash.Passive);
    EXPECT_EQ(flash.AnimEnd, -1);
    EXPECT_EQ(flash.AnimCount, 5);
    EXPECT_EQ(flash.AnimPhase, 0);
    EXPECT_GE(flash.AnimWait, 0);
    EXPECT_LT(flash.AnimWait, 2);

    const TPFObject& acid = Write(code::SaeureM, 7, 2);
    EXPECT_TRUE(acid.Acid);
    EXPECT_GE(acid.AnimWait, 0);
    EXPECT_LT(acid.AnimWait, 10);
    EXPECT_EQ(acid.AnimEnd, -10);

    // The letters at the end of the name match the directions of growth: RL may grow right and
    // left, and must not grow up or down.
    const TPFObject& wall = Write(code::WachsmauerRL, 2, 3);
    EXPECT_TRUE(wall.GrowRight && wall.GrowLeft && !wall.GrowUp && !wall.GrowDown);
    EXPECT_EQ(wall.AnimDelay, 5);
    EXPECT_TRUE(wall.Hard && !wall.Passive);

    const TPFObject& piece = Write(635, 3, 3);
    EXPECT_TRUE(piece.Rounded);
    EXPECT_EQ(piece.RollCurve, 3);
    EXPECT_EQ(piece.Frame, 6);
    // The stone goes into the same cell to show that set-up resets RollCurve. Without the reset,
    // the stone would inherit the curve 3 of the piece that lay there before.
    Write(code::Stein, 3, 3);
    EXPECT_EQ(piece.RollCurve, 0);

    const TPFObject& glyph = Write(372, 4, 3);
    EXPECT_EQ(glyph.Sheet, SheetId::BM_FONT2_1);
    EXPECT_EQ(glyph.Frame, 3);
    EXPECT_TRUE(glyph.Explodable);
}

// Low and High both belong to the range.
struct FrameRange {
    ElementCode Code;
    int Low, High;
};

// Checking lowest, highest and the number of distinct frames together proves that there are no
// gaps: Mauer must show 4 to 10, which is 7 frames. The widest range has 20 frames, and with
// evenly spread draws 400 writes would miss one of them about once in 40 million runs.
TEST_F(CellTest, RandomStartFramesCoverTheirWholeRange) {
    const FrameRange ranges[] = {
        {code::Schnee, 0, 17},          {code::Mauer, 4, 10},  {code::MauerFest, 11, 17},
        {code::MauerAnschluss, 21, 27}, {code::Kiesel, 0, 19}, {code::Pyramide2, 2, 3},
        {code::Oellampe, 0, 7},
    };
    for (const FrameRange& range : ranges) {
        SCOPED_TRACE(ElementName(range.Code));
        std::set<int> frames;
        for (int i = 0; i < 400; ++i) frames.insert(Write(range.Code, 4, 4).Frame);
        EXPECT_EQ(*frames.begin(), range.Low);
        EXPECT_EQ(*frames.rbegin(), range.High);
        EXPECT_EQ(frames.size(), static_cast<std::size_t>(range.High - range.Low + 1));
    }
}

// The level parameters are read when the cell is set up, so they have to be in place before the
// write. A base of 100 with a spread of 50 allows 100 to 149.
TEST_F(CellTest, TimersFromTheLevelParameters) {
    world->Params.VulkanBasis = 100;
    world->Params.VulkanStreuung = 50;
    for (int i = 0; i < 50; ++i) {
        const TPFObject& volcano = Write(code::Vulkan, 4, 4);
        EXPECT_GE(volcano.Timer2, 100);
        EXPECT_LT(volcano.Timer2, 150);
        EXPECT_LT(volcano.AnimPhase, 8);
    }

    // A life of 0 does not give a timer of 0 but the special value -1.
    world->Params.FeuerballLeben = 0;
    EXPECT_EQ(Write(code::Feuerball, 5, 5).Timer, -1);
    world->Params.FeuerballLeben = 5;
    std::set<int> lives;
    for (int i = 0; i < 200; ++i) lives.insert(Write(code::Feuerball, 5, 5).Timer);
    // Comparing whole sets checks two things at once: each value from 2 to 6 turns up within 200
    // writes, and no other value does.
    EXPECT_EQ(lives, (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(world->At(5, 5).SoundList, SoundListKind::Fireballs);
}

// The count rises as the mushrooms are written. Neither the Leer cells set up by the fixture nor
// the Erde cell may add to it.
TEST_F(CellTest, MushroomsAreCounted) {
    Write(code::Pilz, 2, 2);
    Write(code::Pilz, 3, 2);
    Write(code::Erde, 4, 2);
    EXPECT_EQ(world->PilzCount, 2);
}

// Kind is an int here and is narrowed to the gate's eight bits by the test, so rows must stay
// within 0 to 255.
struct GateCase {
    int Kind;
    SheetId Sheet;
    bool State;
    int Frame;
};

// Kinds 0, 1, 4 and 7 bring a sheet of their own, while 9 and 200 must leave the sheet as it was.
// Of the rows tested, only kind 0 starts with State set, and that goes with frame 1 and AnimPhase
// 0 in place of frame 0 and -1.
TEST_F(CellTest, GateLooksFollowTheKindAndHighKindsKeepTheSheet) {
    const GateCase cases[] = {
        {0, SheetId::BM_SGATE_FREI, true, 1},  {1, SheetId::BM_SGATE_GELB, false, 0},
        {4, SheetId::BM_SGATE_BLAU, false, 0}, {7, SheetId::BM_SGATE_GEHEIM, false, 0},
        {9, SheetId::BM_PLAKAT, false, 0},     {200, SheetId::BM_PLAKAT, false, 0},
    };
    TPFGate gate;
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        // This sheet is a marker that belongs to no gate. Without it the row for kind 9 would find
        // the sheet left by kind 7, and an untouched sheet could not be recognised.
        world->At(4, 4).Sheet = SheetId::BM_PLAKAT;
        gate.Kind = static_cast<std::uint8_t>(c.Kind);
        SetCellWithGate(*world, code::SGate, 4, 4, &gate, true, true);
        const TPFObject& obj = world->At(4, 4);
        EXPECT_EQ(obj.Sheet, c.Sheet);
        EXPECT_EQ(obj.State, c.State);
        EXPECT_EQ(obj.Frame, c.Frame);
        EXPECT_TRUE(obj.Rounded && obj.Hard);
        EXPECT_EQ(obj.AnimPhase, c.State ? 0 : -1);
    }
}

// Writing a second hero kills the first one but still makes the new one world->Hero. The run ends
// all the same, so a valid Hero does not imply that Running is true.
TEST_F(CellTest, ASecondHeroReplacesTheFirst) {
    world->Running = true;
    TPFObject& first = Write(code::Grubnik, 2, 2);
    EXPECT_EQ(world->Hero, &first);
    EXPECT_TRUE(first.IsHero && first.Transparent && first.KillsCreatures);

    // The scream comes from the first hero's cell in pixels, 2 * 24 = 48 both ways. The
    // expectation must stand before the write that causes the sound.
    EXPECT_CALL(sound, PlayAt(SoundId::WAV_SCHREI, 48, 48));
    TPFObject& second = Write(code::Grubnik, 6, 5);
    EXPECT_EQ(world->Hero, &second);
    // Here the old cell is emptied at once in the object and in the code grid. No explosion is
    // left behind, unlike the big one after HeroDies.
    EXPECT_EQ(world->At(2, 2).Code, code::Leer);
    EXPECT_EQ(world->CodeAt(2, 2), code::Leer);
    EXPECT_FALSE(world->At(2, 2).IsHero);
    EXPECT_FALSE(world->Running);  // the first hero died
}

// The bomb deals with its eight neighbours during its own set-up, so they have to be ready before
// it is written. The plain explosion moves on to ExplosionAusbruch, while the one with content and
// the stone stay as they are. The remaining five cells are free and become placeholders owned by
// the bomb.
TEST_F(CellTest, ChainExplosionClaimsFreeCellsAndSetsExplosionsErupting) {
    TPFObject& plain = Write(code::Explosion, 4, 5);
    TPFObject& ruby = Write(code::Explosion, 6, 5);
    ruby.Content = code::Rubin;
    Write(code::Stein, 5, 4);
    TPFObject& bomb = Write(code::ExplosionBombe, 5, 5);

    EXPECT_EQ(plain.Code, code::ExplosionAusbruch);
    EXPECT_EQ(ruby.Code, code::Explosion);
    EXPECT_EQ(world->At(5, 4).Code, code::Stein);
    for (auto [x, y] : {std::pair{4, 4}, {6, 4}, {4, 6}, {5, 6}, {6, 6}}) {
        EXPECT_EQ(world->At(x, y).Code, code::Platz180) << x << "," << y;
        EXPECT_EQ(world->At(x, y).Owner, &bomb);
        EXPECT_TRUE(world->At(x, y).Placeholder);
    }
}

// Positions are in pixels: cell 3,4 gives 72,96 at 24 pixels a cell.
TEST_F(CellTest, SetUpSoundsArePlayedAtTheCell) {
    EXPECT_CALL(sound, PlayInPool(SoundId::WAV_NEHMEN, 72, 96));
    EXPECT_CALL(sound, PlayInPool(SoundId::WAV_GLASSKLIRR, 24, 0));
    Write(code::Nehmen, 3, 4);
    Write(code::GlasKlirr, 1, 0);
    // The explosion must not call PlayInPool. Once a mocked method has expectations, a call that
    // matches none of them fails the test, even on a NiceMock.
    Write(code::Explosion, 2, 2);
}

// A Left or Right of 0 writes Leer, so the wall has nothing to join on that side.
struct LookCase {
    ElementCode Code, Left, Right;
    int Frame;
};

// The frame tells which sides are joined. MauerAnschluss shows 18 when alone, 19 with BogenG on
// its right and 20 with BogenG on its left. Not every wall counts as a partner: BogenG between
// Mauer and Stein keeps 13, the look it has when alone.
TEST_F(CellTest, NeighbourLooks) {
    const LookCase cases[] = {
        {code::BogenG, 0, 0, 13},
        {code::BogenG, code::Mauerspitze3, 0, 13},
        {code::BogenG, 0, code::Wachsmauer, 15},
        {code::BogenG, code::BogenH, code::MauerBall2, 15},
        {code::BogenG, code::Mauer, code::Stein, 13},
        {code::BogenH, code::Mauerspitze6, 0, 16},
        {code::BogenJ, code::MauerAnschluss, code::MauerAnschluss, 20},
        {code::BogenK, code::WachsmauerOU, 0, 21},
        {code::MauerBall2, 0, code::BogenK, 12},
        {code::MauerBombe2, code::BogenJ, code::MauerBombe2, 6},
        {code::MauerAnschluss, 0, code::BogenG, 19},
        {code::MauerAnschluss, code::BogenG, 0, 20},
        {code::MauerAnschluss, 0, 0, 18},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(std::string(ElementName(c.Code)) + " between " + std::to_string(c.Left) +
                     " and " + std::to_string(c.Right));
        Write(c.Left, 3, 3);
        Write(c.Right, 5, 3);
        Write(c.Code, 4, 3);
        // The look needs its own call after all three writes, because set-up only gives a starting
        // frame and the result depends on both neighbours.
        ApplyNeighbourLook(*world, 4, 3);
        EXPECT_EQ(world->At(4, 3).Frame, c.Frame);
    }
}

// The first call changes the frame and draws once. The second finds 13 already there and must stay
// silent, so two calls leave a single entry.
TEST_F(CellTest, NeighbourLookRedrawsOnlyOnChange) {
    Write(code::BogenG, 4, 3);
    // Writing the cell already drew it, so that entry has to go before counting starts.
    renderer.Calls.clear();
    ApplyNeighbourLook(*world, 4, 3);  // alone: 15 becomes 13
    ApplyNeighbourLook(*world, 4, 3);
    EXPECT_EQ(renderer.Calls, (std::vector<std::string>{"draw 4,3"}));
}

TEST_F(CellTest, NeighbourLooksAtTheLevelEdgeAndOfWallGems) {
    Write(code::BogenJ, 0, 3);  // no left neighbour at x = 0
    Write(code::BogenJ, 1, 3);
    ApplyNeighbourLook(*world, 0, 3);
    EXPECT_EQ(world->At(0, 3).Frame, 20);
    Write(code::BogenJ, 9, 3);  // the right neighbour would lie outside the level
    // Column 10 is outside the level, whose last column is 9, so only the code is set there by
    // hand. If it counted as a neighbour, the cell at 9,3 would show 20, as the one at 0,3 does
    // with BogenJ on its right. The expected 18 is the look without partners.
    world->At(10, 3).Code = code::BogenJ;
    ApplyNeighbourLook(*world, 9, 3);
    EXPECT_EQ(world->At(9, 3).Frame, 18);

    // A gem in a wall shows its joins through the sheet. The second argument of GemInWallSheet
    // uses the numbers known from MauerAnschluss: 18 when alone, 19 with a partner on the right.
    Write(code::MauerSmaragd2, 4, 6);
    ApplyNeighbourLook(*world, 4, 6);
    EXPECT_EQ(world->At(4, 6).Sheet, GemInWallSheet(1, 18));
    Write(code::MauerRubin2, 5, 6);
    ApplyNeighbourLook(*world, 4, 6);
    EXPECT_EQ(world->At(4, 6).Sheet, GemInWallSheet(1, 19));
}

// A wall joined on both sides may show any frame from 21 to 27. One already in that range must be
// kept, or the wall would change its picture whenever its look is worked out again. Frame 18 lies
// outside the range, so it is replaced, and only the range of the new frame can be checked.
TEST_F(CellTest, JoinedWallKeepsItsJoinedFrame) {
    Write(code::MauerAnschluss, 3, 3);
    Write(code::MauerAnschluss, 5, 3);
    TPFObject& wall = Write(code::MauerAnschluss, 4, 3);
    wall.Frame = 25;
    ApplyNeighbourLook(*world, 4, 3);
    EXPECT_EQ(wall.Frame, 25);
    wall.Frame = 18;
    ApplyNeighbourLook(*world, 4, 3);
    EXPECT_GE(wall.Frame, 21);
    EXPECT_LE(wall.Frame, 27);
}

}  // namespace
}  // namespace grubnik
