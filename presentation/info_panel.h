// The information panel beside the playfield and the level title above it, painted into the
// paint boxes' canvases from a small state record, so the shell only shows the canvases.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/picture_font.h"

namespace grubnik {
struct World;
class PlaySession;
}  // namespace grubnik

namespace grubnik::presentation {

inline constexpr QSize PanelSize{192, 504};
inline constexpr QSize LevelTitleSize{949, 54};

// Everything the panel shows.
struct PanelState {
    std::int32_t Level = 0;  // the player's current level
    std::int32_t RemainingSeconds = 0;
    bool PracticeMode = false;
    std::int32_t Needed = 0;
    std::int32_t Score = 0;
    std::int32_t Dynamite = 0;
    std::array<bool, 6> Keys{};  // Key1..Key6
    std::int32_t Key7Count = 0;
    std::int32_t TipsAvailable = 0;
    std::int32_t TipsUnlocked = 0;
};

[[nodiscard]] PanelState PanelStateOf(const World& world, const PlaySession& session,
                                      std::int32_t level);

// What the title strip shows; texts already in Unicode.
struct TitleState {
    bool Paused = false;
    bool English = false;
    QString GroupName;  // in the current language
    QString TitelDeu, TitelEng;
};

// `value` with at least `digits` digits, zero-padded after a minus sign.
[[nodiscard]] QString ZeroPadded(std::int32_t value, int digits);
// The colour rules of the values.
[[nodiscard]] int TimeColour(const PanelState& state);
[[nodiscard]] int NeededColour(const PanelState& state);
[[nodiscard]] int DynamiteColour(const PanelState& state);
// What follows the dynamite symbol: ":" and three digits, or ": >999".
[[nodiscard]] QString DynamiteText(const PanelState& state);

// The panel's symbol pictures: level, clock, gem, dots, tip bulbs, dynamite and keys.
class PanelSymbols {
public:
    using Source = std::function<QImage(std::string_view path)>;
    // Reads the compiled-in resources unless a source is handed in. A picture that cannot be
    // read stays null (draws nothing) and adds a text to Errors().
    explicit PanelSymbols(const Source& source = {});

    QImage Ebene, Zeit, Objekte, Punkte, Tipps, Dynamit, KeyFrames;
    [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

class InfoPanel {
public:
    // Both must outlive the panel.
    InfoPanel(const PictureFont& font, const PanelSymbols& symbols);

    // The whole panel: black, symbols, numbers, keys, dynamite and tip bulbs.
    void PaintPanel(QImage& canvas, const PanelState& state) const;
    // Time, still-needed amount and score (every frame).
    void DrawPanelNumbers(QImage& canvas, const PanelState& state) const;
    // Key slot n = 1..6.
    void DrawKeySlot(QImage& canvas, const PanelState& state, int n) const;
    void DrawCountedKeys(QImage& canvas, const PanelState& state) const;
    void DrawDynamite(QImage& canvas, const PanelState& state) const;

private:
    void PaintSymbols(QPainter& canvas, const PanelState& state) const;
    void PaintNumbers(QPainter& canvas, const PanelState& state) const;
    void PaintKeySlot(QPainter& canvas, const PanelState& state, int n) const;
    void PaintCountedKeys(QPainter& canvas, const PanelState& state) const;
    void PaintDynamite(QPainter& canvas, const PanelState& state) const;
    void PaintTips(QPainter& canvas, const PanelState& state) const;
    // A value's text; the rest of its line is erased so a shorter value leaves no old digits.
    void WriteValue(QPainter& canvas, int colour, const QString& text, QPoint at) const;

    const PictureFont& font_;
    const PanelSymbols& symbols_;
};

// The title strip: group name and level title, or the pause texts.
void PaintLevelTitle(QImage& canvas, const PictureFont& font, const TitleState& state);

}  // namespace grubnik::presentation
