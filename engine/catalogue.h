// The element catalogue: every code 0..652 with its name, and the cell set-up that gives a cell
// object its static properties. Behaviour over time lives in the element-family files.
#pragma once

#include <optional>
#include <string_view>

#include "engine/types.h"

namespace grubnik {

// Gives the elements fixed numbers and declares the calls that look them up, set cells up by them
// and join cells to their neighbours. The numbers are more than labels: range tests and offsets
// are computed from them, so some runs must stay consecutive and in order. A cell object carries
// its number in Code, and the set-up and look functions branch on that, so it has to be stored
// before they run. World is only declared here because the functions take it by reference.
struct World;

// Equals the last named code, Mauerspitze14; a code added above it needs this raised too.
inline constexpr ElementCode MaxElementCode = 652;
// One more than the highest code because 0 is a code as well, which gives 653.
inline constexpr int ElementCodeCount = MaxElementCode + 1;

// Named codes: every element of the catalogue. Names shared by a range (Zeichen, Bogen2) name its
// first code; the file-only codes have no names, the level file gives them as numbers.
namespace code {
// Also what a cell is cleared to: HeroUnique writes it over the previous hero. ExplosionRing
// claims a cell only if both the object and the code grid hold this value, since at level start an
// object still blank may stand for a wall.
inline constexpr ElementCode Leer = 0;
inline constexpr ElementCode Schnee = 1;
inline constexpr ElementCode Unsichtbar = 2;
inline constexpr ElementCode Mauer = 3;
inline constexpr ElementCode MauerFest = 4;
inline constexpr ElementCode MauerFest2 = 5;
inline constexpr ElementCode AusgangZu = 6;
inline constexpr ElementCode Tor1 = 7;
inline constexpr ElementCode Tor2 = 8;
inline constexpr ElementCode Tor3 = 9;
inline constexpr ElementCode Tor4 = 10;
inline constexpr ElementCode TorVerdeckt1 = 11;
inline constexpr ElementCode TorVerdeckt2 = 12;
inline constexpr ElementCode TorVerdeckt3 = 13;
inline constexpr ElementCode TorVerdeckt4 = 14;
inline constexpr ElementCode SaeureL = 15;
inline constexpr ElementCode SaeureM = 16;
inline constexpr ElementCode SaeureR = 17;
inline constexpr ElementCode Pilz = 18;
inline constexpr ElementCode Fliegen = 19;
inline constexpr ElementCode Zapfen = 20;
inline constexpr ElementCode Bogen = 21;
inline constexpr ElementCode BogenFest = 22;
inline constexpr ElementCode Treibsand1 = 23;
inline constexpr ElementCode Treibsand2 = 24;
inline constexpr ElementCode Treibsand3 = 25;
inline constexpr ElementCode Treibsand4 = 26;
inline constexpr ElementCode MagicWall1 = 27;
inline constexpr ElementCode MagicWall2 = 28;
// ZeitschalterColourSeconds splits a file index into six colours of six times each: index 8 gives
// block 1, so colour 2, and position 2, so Param 15.
inline constexpr ElementCode Zeitschalter = 29;
inline constexpr ElementCode FalltorN = 30;
inline constexpr ElementCode FalltorU = 31;
inline constexpr ElementCode FalltorZ = 32;
inline constexpr ElementCode DrehtuerO = 33;
inline constexpr ElementCode DrehtuerR = 34;
inline constexpr ElementCode DrehtuerU = 35;
inline constexpr ElementCode DrehtuerL = 36;
inline constexpr ElementCode WippeL = 37;
// MW3SchalterSheet shows the L sheet for Param 307 and the R sheet for any other value, so a Param
// left unset looks like R.
inline constexpr ElementCode WippeR = 38;
// The sheet follows Gate->Kind; with no gate, or a kind above 8, SGateSheet leaves the sheet as it
// was. Kind 0 counts as free, and SGateByKind then sets State and starts the animation.
inline constexpr ElementCode SGate = 39;
inline constexpr ElementCode Harteis = 40;
inline constexpr ElementCode Vulkan = 41;
inline constexpr ElementCode Ausbruch = 42;
inline constexpr ElementCode Erde = 43;
inline constexpr ElementCode Filter = 44;
inline constexpr ElementCode BogenA = 45;
inline constexpr ElementCode BogenB = 46;
inline constexpr ElementCode BogenFestA = 47;
inline constexpr ElementCode BogenFestB = 48;
// File indices run in pairs, off before on: index 3 gives colour 2 with State true and frame 6.
// ColourSheet then takes entry Colour - 1 and ignores colours outside 1 to 6.
inline constexpr ElementCode Schalter = 49;
inline constexpr ElementCode Kiesel = 50;
inline constexpr ElementCode Felsen = 51;
inline constexpr ElementCode MauerDiamant = 52;
inline constexpr ElementCode MauerSmaragd = 53;
inline constexpr ElementCode MauerRubin = 54;
inline constexpr ElementCode MauerBall = 55;
inline constexpr ElementCode MauerBombe = 56;
inline constexpr ElementCode MagicWall3 = 57;
inline constexpr ElementCode MW3Schalter = 58;
inline constexpr ElementCode Gras = 59;
inline constexpr ElementCode Unsichtbar2 = 60;
inline constexpr ElementCode Stein = 61;
inline constexpr ElementCode Bombe = 62;
inline constexpr ElementCode Kiste = 63;
inline constexpr ElementCode Ballon = 64;
inline constexpr ElementCode Nuss = 65;
inline constexpr ElementCode Mine = 66;
inline constexpr ElementCode Rampe1 = 67;
inline constexpr ElementCode Rampe2 = 68;
inline constexpr ElementCode KisteDiamant = 69;
inline constexpr ElementCode KisteRubin = 70;
inline constexpr ElementCode KisteSmaragd = 71;
inline constexpr ElementCode KisteBombe = 72;
inline constexpr ElementCode KisteBall = 73;
inline constexpr ElementCode Pyramide = 81;
inline constexpr ElementCode Ball = 82;
inline constexpr ElementCode Diamant = 83;
inline constexpr ElementCode Dynamit = 84;
inline constexpr ElementCode DynamitBrennt = 85;
inline constexpr ElementCode Schluessel1 = 86;
inline constexpr ElementCode Schluessel2 = 87;
inline constexpr ElementCode Schluessel3 = 88;
inline constexpr ElementCode Schluessel4 = 89;
inline constexpr ElementCode Glas = 90;
inline constexpr ElementCode Smaragd = 91;
// As the Content of a plain Explosion this shields it from ExplosionRing, so the ruby still
// appears.
inline constexpr ElementCode Rubin = 92;
inline constexpr ElementCode DiamantFest = 93;
inline constexpr ElementCode SmaragdFest = 94;
inline constexpr ElementCode RubinFest = 95;
inline constexpr ElementCode BallFest = 96;
inline constexpr ElementCode Schluessel5 = 97;
inline constexpr ElementCode Schluessel6 = 98;
inline constexpr ElementCode Schluessel7 = 99;
inline constexpr ElementCode BstTaler = 100;
inline constexpr ElementCode Fragezeichen = 101;
inline constexpr ElementCode Pyramide2 = 102;
inline constexpr ElementCode Oellampe = 103;
inline constexpr ElementCode Farbrolle = 104;
inline constexpr ElementCode SchneeDiamant = 115;
inline constexpr ElementCode ErdeDiamant = 116;
inline constexpr ElementCode GrasDiamant = 117;
inline constexpr ElementCode SchneeSmaragd = 118;
inline constexpr ElementCode ErdeSmaragd = 119;
inline constexpr ElementCode GrasSmaragd = 120;
inline constexpr ElementCode SchneeRubin = 121;
inline constexpr ElementCode ErdeRubin = 122;
inline constexpr ElementCode GrasRubin = 123;
inline constexpr ElementCode SchneeMine = 124;
inline constexpr ElementCode ErdeMine = 125;
inline constexpr ElementCode GrasMine = 126;
inline constexpr ElementCode Grubnik = 127;
// Its standing sheet is the left one, while the other rows of DirectionSheetTable use the right
// one. HeadingIndex folds headings 9 to 12 onto 1 to 4, so 10 picks the same sheet as 2; other
// headings above 4 keep the current sheet.
inline constexpr ElementCode Flieger = 128;
inline constexpr ElementCode Kaefer = 129;
inline constexpr ElementCode JamJam = 130;
inline constexpr ElementCode Tropfen = 131;
inline constexpr ElementCode Frosch = 132;
// FeuerballLife sets Timer to -1 when the configured life is below 1, and so never asks Rng for a
// number from an empty range.
inline constexpr ElementCode Feuerball = 133;
inline constexpr ElementCode Fraese1 = 134;
inline constexpr ElementCode Fraese2 = 135;
inline constexpr ElementCode Fraese3 = 136;
// Pairs run the other way round from Schalter: index 2 is colour 2 with State true and frame 8,
// index 3 the same colour with State false and frame 0.
inline constexpr ElementCode SchTuer = 144;
inline constexpr ElementCode BstTuere = 145;
// ZeitTuerColour maps the file index through FileColourOrder: index 2 gives colour 6, which
// ColourSheet turns into the lilac sheet.
inline constexpr ElementCode ZeitTuer = 146;
inline constexpr ElementCode Tor5 = 147;
inline constexpr ElementCode Tor6 = 148;
inline constexpr ElementCode Tor7 = 149;
inline constexpr ElementCode TorVerdeckt5 = 150;
inline constexpr ElementCode TorVerdeckt6 = 151;
inline constexpr ElementCode TorVerdeckt7 = 152;
inline constexpr ElementCode TorVerdeckt8 = 153;
inline constexpr ElementCode TorVerdeckt9 = 154;
inline constexpr ElementCode Nehmen = 155;
// Next to an ExplosionRing this becomes ExplosionAusbruch and hands on its Owner, unless its
// Content is Rubin.
inline constexpr ElementCode Explosion = 156;
inline constexpr ElementCode ExplosionGross = 157;
inline constexpr ElementCode Explosion158 = 158;
inline constexpr ElementCode Explosion159 = 159;
inline constexpr ElementCode ExplosionZufall = 160;
inline constexpr ElementCode NussKnack = 161;
inline constexpr ElementCode BallWeg = 162;
inline constexpr ElementCode ExplosionBombe = 163;
inline constexpr ElementCode ExplosionKaefer = 164;
inline constexpr ElementCode ExplosionJamJam = 165;
inline constexpr ElementCode ExplosionAusbruch = 166;
inline constexpr ElementCode Platz167 = 167;
inline constexpr ElementCode Platz168 = 168;
inline constexpr ElementCode Platz169 = 169;
inline constexpr ElementCode Platz170 = 170;
inline constexpr ElementCode Platz171 = 171;
inline constexpr ElementCode Platz172 = 172;
inline constexpr ElementCode Platz173 = 173;
inline constexpr ElementCode Platz174 = 174;
inline constexpr ElementCode Platz175 = 175;
inline constexpr ElementCode Platz176 = 176;
inline constexpr ElementCode Platz177 = 177;
inline constexpr ElementCode Platz178 = 178;
inline constexpr ElementCode Platz179 = 179;
// ExplosionRing writes this into the empty cells around it, passing its own object along; cells
// outside the level are skipped.
inline constexpr ElementCode Platz180 = 180;
inline constexpr ElementCode AusgangOffen = 181;
inline constexpr ElementCode Platz182 = 182;
inline constexpr ElementCode Platz183 = 183;
inline constexpr ElementCode Platz184 = 184;
inline constexpr ElementCode Platz185 = 185;
inline constexpr ElementCode Platz186 = 186;
inline constexpr ElementCode Platz187 = 187;
inline constexpr ElementCode Platz188 = 188;
inline constexpr ElementCode Platz189 = 189;
inline constexpr ElementCode Platz190 = 190;
inline constexpr ElementCode Platz191 = 191;
inline constexpr ElementCode DynamitPlatz = 192;
inline constexpr ElementCode Tor8 = 193;
inline constexpr ElementCode Tor9 = 194;
inline constexpr ElementCode GlasKlirr = 199;
inline constexpr ElementCode GlasPress = 200;
inline constexpr ElementCode KieselFallend = 201;
inline constexpr ElementCode BallPlatzen = 202;
inline constexpr ElementCode BallPlatzen2 = 203;
inline constexpr ElementCode BallFestPlatzen = 204;
inline constexpr ElementCode BallWeg2 = 205;
inline constexpr ElementCode GrasWachsen = 206;
inline constexpr ElementCode FarbrolleAktiv = 207;
inline constexpr ElementCode OellampeAktiv = 208;
inline constexpr ElementCode BogenC = 229;
inline constexpr ElementCode BogenD = 230;
inline constexpr ElementCode BogenE = 231;
inline constexpr ElementCode BogenFestC = 232;
inline constexpr ElementCode BogenFestD = 233;
inline constexpr ElementCode BogenFestE = 234;
// Between two joining neighbours it draws a random frame from 21 upwards and keeps it, as
// JoinedFrame returns any current frame of 21 or more unchanged. Without that, every call could
// change the picture. Losing a neighbour sets frame 18, 19 or 20, so the next join draws afresh.
inline constexpr ElementCode MauerAnschluss = 235;
// Not in NeighbourLooks, so it neither changes its look nor counts as a joining neighbour; the
// same holds for BogenI.
inline constexpr ElementCode BogenF = 236;
// Reacts to the right side only: frame 13 without a joining neighbour there, 15 with one. BogenJ
// does likewise with 18 and 20.
inline constexpr ElementCode BogenG = 237;
// Reacts to the left side only: frame 14 without a joining neighbour there, 16 with one. BogenK
// does likewise with 19 and 21.
inline constexpr ElementCode BogenH = 238;
inline constexpr ElementCode BogenI = 239;
inline constexpr ElementCode BogenJ = 240;
inline constexpr ElementCode BogenK = 241;
// Base of the gem offset: ApplyNeighbourLook passes Code minus this value to GemInWallSheet,
// giving 0, 1 and 2 for diamond, emerald and ruby. The three codes must stay consecutive. Their
// look changes Sheet, not Frame.
inline constexpr ElementCode MauerDiamant2 = 242;
inline constexpr ElementCode MauerSmaragd2 = 243;
inline constexpr ElementCode MauerRubin2 = 244;
inline constexpr ElementCode MauerBall2 = 245;
// Looks are indexed by 1 for left plus 2 for right: a left neighbour alone gives index 1 and frame
// 5, both give index 3 and frame 6.
inline constexpr ElementCode MauerBombe2 = 246;
inline constexpr ElementCode Mauerspitze1 = 247;
inline constexpr ElementCode Mauerspitze2 = 248;
// Joins without a look of its own, as does Mauerspitze6: neighbours connect to it, but
// ApplyNeighbourLook returns early on the cell itself.
inline constexpr ElementCode Mauerspitze3 = 249;
inline constexpr ElementCode Mauerspitze4 = 250;
inline constexpr ElementCode Mauerspitze5 = 251;
inline constexpr ElementCode Mauerspitze6 = 252;
inline constexpr ElementCode Plakat0 = 298;
inline constexpr ElementCode Plakat1 = 299;
inline constexpr ElementCode Plakat2 = 300;
inline constexpr ElementCode Plakat3 = 301;
inline constexpr ElementCode Plakat4 = 302;
inline constexpr ElementCode Plakat5 = 303;
inline constexpr ElementCode Plakat6 = 304;
inline constexpr ElementCode Plakat7 = 305;
inline constexpr ElementCode Plakat8 = 306;
inline constexpr ElementCode Lichtschalter = 309;
inline constexpr ElementCode LichtschalterAn = 310;
inline constexpr ElementCode Zeichen = 319;
// Lower end of the range test in JoinsNeighbourLook, which takes in 622 to 628; the wax walls must
// stay between this code and WachsmauerOU.
inline constexpr ElementCode Wachsmauer = 622;
inline constexpr ElementCode WachsmauerR = 623;
inline constexpr ElementCode WachsmauerL = 624;
inline constexpr ElementCode WachsmauerRL = 625;
inline constexpr ElementCode WachsmauerU = 626;
inline constexpr ElementCode WachsmauerO = 627;
inline constexpr ElementCode WachsmauerOU = 628;
// Directly follows the joining range, so these arches do not join.
inline constexpr ElementCode Bogen2 = 629;
inline constexpr ElementCode Mauerspitze7 = 645;
inline constexpr ElementCode Mauerspitze8 = 646;
inline constexpr ElementCode Mauerspitze9 = 647;
inline constexpr ElementCode Mauerspitze10 = 648;
inline constexpr ElementCode Mauerspitze11 = 649;
inline constexpr ElementCode Mauerspitze12 = 650;
inline constexpr ElementCode Mauerspitze13 = 651;
inline constexpr ElementCode Mauerspitze14 = 652;
}  // namespace code

// The catalogue name of a code ("Schnee"), or empty for codes without a name of their own.
std::string_view ElementName(ElementCode code);
// The code of a catalogue name; names shared by a range (Zeichen, Plakat...) give their first code.
std::optional<ElementCode> ElementByName(std::string_view name);

// Runs the common reset, the per-code set-up and the sheet choice on the cell object, whose
// Code, X, Y and Owner are already stored; draws the cell when asked.
void SetUpCell(World& world, TPFObject& obj, bool redraw);
// As SetUpCell with redraw, but the object keeps the animation frame it showed.
void SetUpCellKeepFrame(World& world, TPFObject& obj);

// Codes whose look depends on their left and right neighbours, and the codes they join with.
bool HasNeighbourLook(ElementCode code);
// Wider than HasNeighbourLook: it adds Mauerspitze3, Mauerspitze6 and the wax walls.
// ApplyNeighbourLook checks x against the level width before it asks, so the level's edge counts
// as a side that does not join.
bool JoinsNeighbourLook(ElementCode code);
// Chooses the look of the cell at (x, y) from its neighbours; redraws it only when it changed.
void ApplyNeighbourLook(World& world, int x, int y);

}  // namespace grubnik
