// The sprite sheets as 32-bit surfaces, loaded once from the compiled-in resources, with the
// gem-in-wall sheets composed at load time. The renderer cuts every cell picture from these.
#pragma once

#include <QImage>
#include <QRect>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sheets.h"

namespace grubnik::presentation {

inline constexpr int FramePixels = 24;

// Frame `frame` of row `row`, `height` pixels high from the top of the frame.
constexpr QRect FrameRect(int frame, int row = 0, int height = FramePixels) {
    return {frame * FramePixels, row * FramePixels, FramePixels, height};
}

// Reads the picture of a sheet (or gem mask sheet) by its resource name; a null image when it
// cannot be read. The default reads the compiled-in resources; tests hand in their own.
using SheetSource = std::function<QImage(std::string_view sheetName)>;
[[nodiscard]] QImage ReadSheetResource(std::string_view sheetName);

class SheetSet {
public:
    // Loads every sheet in load order, then composes the gem-in-wall sheets, then loads the
    // composing sheets and makes the scratch cell. A sheet that cannot be read or has the wrong
    // frame geometry stays unusable (draws nothing) and adds a "LoadSurface: ..." text to Errors().
    explicit SheetSet(const SheetSource& source = ReadSheetResource);

    [[nodiscard]] bool Usable(SheetId sheet) const { return !Surface(sheet).isNull(); }
    // Format_RGB32, or a null image when the sheet is unusable.
    [[nodiscard]] const QImage& Surface(SheetId sheet) const {
        return surfaces_[static_cast<std::size_t>(sheet)];
    }
    [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }

    // A 24 x 24 surface for elements that compose a cell picture before drawing it. Composing
    // there leaves the sheets as they are, so a const set lends it out.
    [[nodiscard]] QImage& ScratchCell() const { return scratch_; }

    // Copies `source` of a sheet to `at` in `target`, keyed (pure black left out) or opaque.
    // An unusable sheet draws nothing.
    void Draw(SheetId sheet, const QRect& source, QImage& target, QPoint at, bool keyed) const;

private:
    void LoadSheet(const SheetSource& source, std::size_t index, const SheetInfo& info);
    void ComposeGemInWallSheets(const SheetSource& source);
    void Fail(std::string_view sheetName, const std::string& reason);

    std::array<QImage, SheetCount> surfaces_;
    mutable QImage scratch_;
    std::vector<std::string> errors_;
};

}  // namespace grubnik::presentation
