// Loading the sheets: every picture becomes an RGB32 surface whose size must match its frame
// table; gem-in-wall sheets are gem masks laid over a wall tile repeated along the sheet.
#include "presentation/sheets.h"

#include <QString>

#include "assets/asset_names.h"
#include "presentation/surface_copy.h"

namespace grubnik::presentation {

namespace {

constexpr int GemMaskFrames = 5;

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

// Empty when the picture is usable as a sheet of that geometry, else the reason.
std::string GeometryProblem(const QImage& picture, int frames, int rows) {
    if (picture.isNull()) return "the picture cannot be read";
    const QSize expected(frames * FramePixels, rows * FramePixels);
    if (picture.size() == expected) return {};
    return "the picture is " + SizeText(picture.size()) + " pixels, its frames need " +
           SizeText(expected);
}

// The wall tile repeated under every frame, then the gems over it with the mask's own
// transparent colour, its bottom-left pixel.
QImage GemOnWall(const QImage& mask, const QImage& walls, int wallTile) {
    QImage composed(mask.size(), QImage::Format_RGB32);
    for (int frame = 0; frame < GemMaskFrames; ++frame) {
        CopyOpaque(walls, FrameRect(wallTile), composed, FrameRect(frame).topLeft());
    }
    CopyKeyed(mask, mask.rect(), composed, {0, 0}, mask.pixel(0, mask.height() - 1));
    return composed;
}

}  // namespace

QImage ReadSheetResource(std::string_view sheetName) {
    return QImage(QString::fromStdString(tools::SheetPath(sheetName)));
}

SheetSet::SheetSet(const SheetSource& source) {
    for (std::size_t i = 0; i < SheetTable.size(); ++i) LoadSheet(source, i, SheetTable[i]);
    ComposeGemInWallSheets(source);
    const auto first = static_cast<std::size_t>(FirstComposingSheet);
    for (std::size_t i = 0; i < ComposingSheets.size(); ++i) {
        LoadSheet(source, first + i, ComposingSheets[i]);
    }
    scratch_ = QImage(FramePixels, FramePixels, QImage::Format_RGB32);
    scratch_.fill(Qt::black);
}

void SheetSet::Draw(SheetId sheet, const QRect& source, QImage& target, QPoint at,
                    bool keyed) const {
    const QImage& surface = Surface(sheet);
    if (keyed) {
        CopyKeyed(surface, source, target, at);
    } else {
        CopyOpaque(surface, source, target, at);
    }
}

void SheetSet::LoadSheet(const SheetSource& source, std::size_t index, const SheetInfo& info) {
    const QImage picture = source(info.Name);
    const std::string problem = GeometryProblem(picture, info.Frames, info.Rows);
    if (!problem.empty()) {
        Fail(info.Name, problem);
        return;
    }
    surfaces_[index] = picture.convertToFormat(QImage::Format_RGB32);
}

void SheetSet::ComposeGemInWallSheets(const SheetSource& source) {
    const QImage& walls = Surface(SheetId::BM_MAUERN);
    for (std::size_t gem = 0; gem < GemMaskSheets.size(); ++gem) {
        const std::string_view maskName = GemMaskSheets[gem];
        const QImage picture = source(maskName);
        std::string problem = GeometryProblem(picture, GemMaskFrames, 1);
        if (problem.empty() && walls.isNull()) problem = "no wall tiles to lay the gems on";
        if (!problem.empty()) {
            Fail(maskName, problem);
            continue;
        }
        const QImage mask = picture.convertToFormat(QImage::Format_RGB32);
        for (int wallTile : GemWallTiles) {
            const SheetId sheet = GemInWallSheet(static_cast<int>(gem), wallTile);
            surfaces_[static_cast<std::size_t>(sheet)] = GemOnWall(mask, walls, wallTile);
        }
    }
}

void SheetSet::Fail(std::string_view sheetName, const std::string& reason) {
    errors_.push_back("LoadSurface: " + std::string(sheetName) + ": " + reason);
}

}  // namespace grubnik::presentation
