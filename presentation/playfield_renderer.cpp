// Cell painting rules: which sheet and frame a cell shows (composites for coloured and numbered
// cells, the hero and creatures by direction), soft terrain edges, and the copy of the view.
#include "presentation/playfield_renderer.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QRegion>

#include "engine/catalogue.h"
#include "engine/world.h"
#include "presentation/surface_copy.h"

namespace grubnik::presentation {

namespace {

constexpr int DirCount = 16;
using DirSheets = std::array<std::optional<SheetId>, DirCount>;

// The hero's sheet by Dir: walking, pushing (Druck) and everything else.
constexpr DirSheets HeroSheets = [] {
    DirSheets sheets;
    sheets.fill(SheetId::BM_GRUBNIK);
    sheets[1] = SheetId::BM_GRUBNIK_R;
    sheets[2] = SheetId::BM_GRUBNIK_O;
    sheets[3] = SheetId::BM_GRUBNIK_L;
    sheets[4] = SheetId::BM_GRUBNIK_U;
    for (int pushing = 5; pushing <= 8; ++pushing) sheets[pushing] = SheetId::BM_GRUBNIK_D;
    return sheets;
}();

// A creature faces its move or, turning on the spot (Stelle), its new heading; any other Dir
// paints nothing.
constexpr DirSheets CreatureSheets(SheetId still, SheetId up, SheetId right, SheetId down,
                                   SheetId left) {
    DirSheets sheets{};
    sheets[0] = still;
    for (int dir : {1, 9}) sheets[dir] = right;
    for (int dir : {2, 10}) sheets[dir] = up;
    for (int dir : {3, 11}) sheets[dir] = left;
    for (int dir : {4, 12}) sheets[dir] = down;
    return sheets;
}

struct CreatureLook {
    ElementCode Code;
    DirSheets Sheets;
};

using S = SheetId;
constexpr std::array<CreatureLook, 5> CreatureLooks = {{
    {code::Flieger, CreatureSheets(S::BM_FLIEGER_L, S::BM_FLIEGER_O, S::BM_FLIEGER_R,
                                   S::BM_FLIEGER_U, S::BM_FLIEGER_L)},
    {code::Kaefer, CreatureSheets(S::BM_KAEFER_R, S::BM_KAEFER_O, S::BM_KAEFER_R, S::BM_KAEFER_U,
                                  S::BM_KAEFER_L)},
    {code::Fraese1, CreatureSheets(S::BM_FRAESE1_R, S::BM_FRAESE1_O, S::BM_FRAESE1_R,
                                   S::BM_FRAESE1_U, S::BM_FRAESE1_L)},
    {code::Fraese2, CreatureSheets(S::BM_FRAESE2_R, S::BM_FRAESE2_O, S::BM_FRAESE2_R,
                                   S::BM_FRAESE2_U, S::BM_FRAESE2_L)},
    {code::Fraese3, CreatureSheets(S::BM_FRAESE3_R, S::BM_FRAESE3_O, S::BM_FRAESE3_R,
                                   S::BM_FRAESE3_U, S::BM_FRAESE3_L)},
}};

std::optional<SheetId> ByDir(const DirSheets& sheets, TRichtung dir) {
    const auto index = static_cast<std::size_t>(dir);
    return index < sheets.size() ? sheets[index] : std::nullopt;
}

// The sheet of an ordinary cell, the hero or a creature; none when nothing is painted.
std::optional<SheetId> LookSheet(const TPFObject& obj) {
    if (obj.Code == code::Grubnik) {
        return obj.Sinking ? SheetId::BM_GRUBNIK_S : ByDir(HeroSheets, obj.Dir);
    }
    for (const CreatureLook& look : CreatureLooks) {
        if (look.Code == obj.Code) return ByDir(look.Sheets, obj.Dir);
    }
    return obj.Sheet;
}

// Numbers 0..29 are split over three overlay sheets of ten digits.
struct NumberFrame {
    int Overlay;  // 0, 1 or 2
    int Frame;
};

NumberFrame NumberFrameOf(int n) {
    if (n <= 9) return {0, n};
    if (n >= 20) return {2, n - 20};
    return {1, n - 10};
}

constexpr std::array<SheetId, 3> TalerOverlays = {SheetId::BM_BSTTALER_0, SheetId::BM_BSTTALER_1,
                                                  SheetId::BM_BSTTALER_2};
constexpr std::array<SheetId, 3> TuereOverlays = {SheetId::BM_BSTTUERE_0, SheetId::BM_BSTTUERE_1,
                                                  SheetId::BM_BSTTUERE_2};

// Terrain kinds with join rules of their own.
constexpr std::uint8_t TerrainSnow = 1, TerrainEarth = 2, TerrainHardIce = 6, TerrainGravel = 7;

// Edge code by the join bits above 1, right 2, below 4, left 8.
constexpr std::array<int, 16> EdgeCodes = {7, 14, 15, 9, 16, 12, 3, 6, 17, 11, 13, 10, 5, 8, 4, 0};

bool InTerrainSet(std::uint8_t kind, std::uint8_t neighbour) {
    // Snow and hard ice flow into each other.
    if (kind == TerrainSnow || kind == TerrainHardIce) {
        return neighbour == TerrainSnow || neighbour == TerrainHardIce;
    }
    return kind >= TerrainEarth && kind <= TerrainGravel && neighbour == kind;
}

bool Joins(const World& world, std::uint8_t kind, int x, int y, bool above) {
    if (!InStorage(x, y)) return false;
    const TPFObject& neighbour = world.At(x, y);
    if (neighbour.JoinsTerrain || InTerrainSet(kind, neighbour.Terrain)) return true;
    // Earth runs up into a volcano standing on it.
    return above && kind == TerrainEarth && neighbour.Code == code::Vulkan;
}

}  // namespace

int EdgeCode(const World& world, const TPFObject& obj) {
    const std::uint8_t kind = obj.Terrain;
    const int bits = (Joins(world, kind, obj.X, obj.Y - 1, true) ? 1 : 0) +
                     (Joins(world, kind, obj.X + 1, obj.Y, false) ? 2 : 0) +
                     (Joins(world, kind, obj.X, obj.Y + 1, false) ? 4 : 0) +
                     (Joins(world, kind, obj.X - 1, obj.Y, false) ? 8 : 0);
    return EdgeCodes[static_cast<std::size_t>(bits)];
}

PlayfieldRenderer::PlayfieldRenderer(const SheetSet& sheets, const World& world)
    : sheets_(sheets),
      world_(world),
      surface_(PlayfieldPixels, PlayfieldPixels, QImage::Format_RGB32) {
    surface_.fill(Qt::black);
}

void PlayfieldRenderer::ClearPicture(const TPFObject& obj) {
    Copy(SheetId::BM_MAUERN, FrameRect(0, 0, obj.DrawHeight), obj, false);
}

void PlayfieldRenderer::DrawObject(const TPFObject& obj) {
    switch (obj.Code) {
        case code::Platz174:
        case code::Platz188:
        case code::Platz190:
            return;  // these placeholders keep the picture that was there
        case code::Zeitschalter:
            DrawZeitschalter(obj);
            return;
        case code::BstTaler:
            DrawBstTaler(obj);
            return;
        case code::BstTuere:
            DrawBstTuere(obj);
            return;
        default:
            break;
    }
    if (const std::optional<SheetId> sheet = LookSheet(obj)) {
        Copy(*sheet, FrameRect(obj.Frame, 0, obj.DrawHeight), obj, obj.Transparent);
    }
}

void PlayfieldRenderer::RefreshEdges(TPFObject& obj, bool forced) {
    const int edge = EdgeCode(world_, obj);
    if (!forced && edge == obj.EdgeFrame) return;
    DrawObject(obj);
    obj.EdgeFrame = edge;
    if (edge < 1) return;
    const SheetId mask =
        obj.Terrain == TerrainGravel ? SheetId::BM_RANDMASKEK : SheetId::BM_RANDMASKE;
    Copy(mask, FrameRect(edge), obj, true);
}

namespace {

// The part of a cell (in cell pixels) that a machine moving in `dir` has passed after `passed`
// pixels: it starts at the side it leaves from.
QRect PassedPart(TRichtung dir, int passed) {
    const int n = std::clamp(passed, 0, CellPixels);
    switch (dir) {
        case TRichtung::NachRechts:
            return {0, 0, n, CellPixels};
        case TRichtung::NachLinks:
            return {CellPixels - n, 0, n, CellPixels};
        case TRichtung::NachOben:
            return {0, CellPixels - n, CellPixels, n};
        case TRichtung::NachUnten:
            return {0, 0, CellPixels, n};
        default:
            return {};
    }
}

}  // namespace

void PlayfieldRenderer::DrawTrailPiece(const TPFObject& cutter, const TrailPiece& piece) {
    const QRect part = PassedPart(cutter.Dir, cutter.StepTick);
    if (part.isEmpty()) return;
    const QPoint cell(cutter.X * CellPixels, cutter.Y * CellPixels);
    const auto copyPart = [&](SheetId sheet, int frame, bool keyed) {
        const QRect source = FrameRect(frame).adjusted(part.left(), part.top(), 0, 0);
        sheets_.Draw(sheet, QRect(source.topLeft(), part.size()), surface_, cell + part.topLeft(),
                     keyed);
    };
    if (piece.Background) {
        copyPart(SheetId::BM_MAUERN, 0, false);
    } else {
        copyPart(piece.Sheet, piece.Frame, false);
    }
    if (!piece.Edges) return;
    const int edge = EdgeCode(world_, cutter);
    if (edge < 1) return;
    const SheetId mask =
        cutter.Terrain == TerrainGravel ? SheetId::BM_RANDMASKEK : SheetId::BM_RANDMASKE;
    copyPart(mask, edge, true);
}

void PlayfieldRenderer::DrawWallGrowth(const TPFObject& wall, int row, int column) {
    ClearPicture(wall);
    Copy(SheetId::BM_WACHSMAUER, FrameRect(column, row), wall, true);
}

// The overgrown element's picture with grass creeping in over it from each grass side, and
// the soft edge of the grass it is turning into.
void PlayfieldRenderer::DrawGrassGrowth(const TPFObject& cell,
                                        const std::array<bool, 4>& grassSides, int step) {
    ClearPicture(cell);
    DrawObject(cell);
    for (int side = 0; side < 4; ++side) {
        if (grassSides[side]) Copy(SheetId::BM_GRASWACHSEN, FrameRect(step, side), cell, true);
    }
    DrawGrassEdge(cell);
}

// The edge mask and the grass fringe along it become one keyed picture in the scratch cell, so
// the fringe's blades lie over the cut-away part.
void PlayfieldRenderer::DrawGrassEdge(const TPFObject& cell) {
    const int edge = EdgeCode(world_, cell);
    if (edge < 1) return;
    QImage& scratch = sheets_.ScratchCell();
    sheets_.Draw(SheetId::BM_RANDMASKE, FrameRect(edge), scratch, {0, 0}, false);
    sheets_.Draw(SheetId::BM_GRASMASKE, FrameRect(edge), scratch, {0, 0}, true);
    CopyKeyed(scratch, scratch.rect(), surface_, {cell.PixelX, cell.PixelY});
}

// The lowest `rows` of frame 0 at the top of the cell below `above`: an object sliding down out
// of it.
void PlayfieldRenderer::DrawSlidingOut(const TPFObject& above, SheetId sheet, int rows) {
    const int height = std::clamp(rows, 0, FramePixels);
    const QRect source(0, FramePixels - height, FramePixels, height);
    sheets_.Draw(sheet, source, surface_, {above.PixelX, above.PixelY + CellPixels}, true);
}

void PlayfieldRenderer::DrawSinkingStone(const TPFObject& quicksand) {
    DrawSlidingOut(quicksand, SheetId::BM_STEIN, quicksand.DrawHeight);
}

void PlayfieldRenderer::DrawEmergingContent(const TPFObject& wall, SheetId sheet) {
    DrawSlidingOut(wall, sheet, wall.Param);
}

void PlayfieldRenderer::Copy(SheetId sheet, const QRect& source, const TPFObject& obj, bool keyed) {
    sheets_.Draw(sheet, source, surface_, {obj.PixelX, obj.PixelY}, keyed);
}

void PlayfieldRenderer::DrawColourTile(const TPFObject& obj) {
    Copy(SheetId::BM_FARBEN, FrameRect(obj.Colour - 1, 0, obj.DrawHeight), obj, false);
}

void PlayfieldRenderer::DrawZeitschalter(const TPFObject& obj) {
    DrawColourTile(obj);
    Copy(SheetId::BM_ZEITSCH, FrameRect(obj.Frame, 0, obj.DrawHeight), obj, true);
}

void PlayfieldRenderer::DrawBstTaler(const TPFObject& obj) {
    DrawColourTile(obj);
    const NumberFrame number = NumberFrameOf(obj.Param);
    Copy(TalerOverlays[static_cast<std::size_t>(number.Overlay)],
         FrameRect(number.Frame, 0, obj.DrawHeight), obj, true);
}

void PlayfieldRenderer::DrawBstTuere(const TPFObject& obj) {
    if (obj.Timer > 0) {
        Copy(SheetId::BM_BSTTUERE_O, FrameRect(obj.Frame, 0, obj.DrawHeight), obj, false);
        return;
    }
    DrawColourTile(obj);
    // A door whose number is kept secret shows the blank overlay.
    const NumberFrame number = obj.Transparent ? NumberFrame{0, 0} : NumberFrameOf(obj.Param);
    Copy(TuereOverlays[static_cast<std::size_t>(number.Overlay)],
         FrameRect(number.Frame, 0, obj.DrawHeight), obj, true);
}

void PlayfieldRenderer::BlitPlayfield(QPainter& painter) const {
    const QRect view(0, 0, world_.ViewWidth, world_.ViewHeight);
    const QPoint origin(world_.ViewX + 12, world_.ViewY + 12);
    const QRect level(0, 0, world_.Width * CellPixels, world_.Height * CellPixels);
    const QRect shown = level.intersected(view.translated(origin));
    const QRect landed = shown.translated(-origin);
    // Only a level smaller than the view leaves panel pixels without picture.
    if (landed != view) {
        const QRegion outside = QRegion(view).subtracted(QRegion(landed));
        for (const QRect& part : outside) painter.fillRect(part, Qt::black);
    }
    if (!shown.isEmpty()) painter.drawImage(landed.topLeft(), surface_, shown);
}

QImage PlayfieldRenderer::ViewPicture() const {
    QImage picture(std::max(world_.ViewWidth, 0), std::max(world_.ViewHeight, 0),
                   QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    QPainter painter(&picture);
    BlitPlayfield(painter);
    return picture;
}

QImage PlayfieldRenderer::RenderLevelPicture() const {
    return surface_.copy(0, 0, world_.Width * CellPixels, world_.Height * CellPixels);
}

}  // namespace grubnik::presentation
