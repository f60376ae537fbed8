// Resource paths of the generated assets (the layout the build's resource lists use).
#include "assets/asset_names.h"

namespace grubnik::tools {

std::string SheetPath(std::string_view sheetName) {
    return ":/sheets/" + std::string(sheetName) + ".png";
}

std::string SymbolPath(std::string_view symbolName) {
    return ":/symbols/" + std::string(symbolName) + ".png";
}

std::string SoundPath(std::string_view soundName) {
    return ":/sounds/" + std::string(soundName) + ".wav";
}

std::string FontPicturePath() {
    return ":/art/font.png";
}
std::string SplashPath() {
    return ":/art/splash.png";
}
std::string IconPath() {
    return ":/art/icon.png";
}

}  // namespace grubnik::tools
