// Making the pictures; only the sheets decide whether the game can draw at all.
#include "shell/play_pictures.h"

namespace grubnik::shell {

// Builds the playing page's pictures from the given sheet source, registers the renderer with the
// world and reports loading failures as Qt texts. Sheets, font and symbols are declared before the
// panel and renderer, so they already exist when those two are built from them.
PlayPictures::PlayPictures(World& world, const presentation::SheetSource& sheets)
    : Sheets(sheets), Panel(Font, Symbols), Renderer(Sheets, world) {
    world.Draw = &Renderer;
}

QString PlayPictures::DeviceError() const {
    return Font.Usable() ? QString() : QString::fromStdString(Font.Error());
}

QStringList PlayPictures::SheetErrors() const {
    QStringList errors;
    for (const std::string& error : Sheets.Errors()) errors << QString::fromStdString(error);
    return errors;
}

QImage PlayPictures::TipBulb(int n) const {
    QImage bulb = Symbols.Tipps.copy(presentation::FrameRect(2 * n - 1))
                      .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bulb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bulb.scanLine(y));
        for (int x = 0; x < bulb.width(); ++x) {
            // The mask ignores alpha, so opaque black 0xFF000000 becomes 0, fully transparent.
            if ((line[x] & 0xFFFFFFu) == 0) line[x] = 0;
        }
    }
    return bulb;
}

}  // namespace grubnik::shell
