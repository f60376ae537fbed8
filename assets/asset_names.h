// Resource names of the generated art and sound that grubnik_assets compiles into a program.
// Renderer, info panel, font and sound code find every asset only through these paths; linking
// grubnik_assets brings the resources in.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace grubnik::tools {

// Information-panel symbols (24 pixels high; BM_TIPPS holds 14 frames side by side).
inline constexpr std::array<std::string_view, 5> SymbolNames = {
    "BM_EBENE24", "BM_ZEIT24", "BM_OBJEKTE24", "BM_PUNKTE24", "BM_TIPPS"};

// The sound resources are engine/sound.h's SoundNames. These play as seamless loops (counted
// loops, magic wall 1, the continuous creature mix).
inline constexpr std::array<std::string_view, 8> LoopingSoundNames = {
    "WAV_MAGICWALL1", "WAV_MAGICWALL2", "WAV_FILTER", "WAV_FLIEGEN",
    "WAV_KAEFER",     "WAV_FLIEGER",    "WAV_FRAESE", "WAV_FEUERBALL"};

// Qt resource paths (open them with QImage, QFile, QResource). Sprite sheets and the gem mask
// sheets: ":/sheets/<name>.png"; panel symbols: ":/symbols/<name>.png"; sounds:
// ":/sounds/<name>.wav".
[[nodiscard]] std::string SheetPath(std::string_view sheetName);
[[nodiscard]] std::string SymbolPath(std::string_view symbolName);
[[nodiscard]] std::string SoundPath(std::string_view soundName);
// The picture font: 512 x 640, 8-bit palette, five colour blocks of 4 x 16 glyph cells.
[[nodiscard]] std::string FontPicturePath();
// The launcher's splash picture, 548 x 308.
[[nodiscard]] std::string SplashPath();
// The application icon, 256 x 256.
[[nodiscard]] std::string IconPath();

}  // namespace grubnik::tools
