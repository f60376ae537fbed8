// The options dialog: the language of the game and the current player's sound choices.
// The window creates it once and calls OpenOptions(language, player.Sound) from the menu; on
// true it saves the players file (and the account record when the language changed).
#pragma once

#include <QDialog>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>

#include "data/display_options.h"
#include "data/players.h"
#include "shell/language.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace grubnik::shell {

// The seven sound rows from top to bottom: Kaefer, Flieger, Fraesen (three-way), then JamJam,
// Pilz, Tropfen, Feuerball (on/off).
inline constexpr std::size_t SoundRowCount = 7;

// What the dialog's radio buttons say: the language and one choice per row (0..2 for the
// three-way rows, 0 "on" / 1 "off" for the two-way rows).
struct OptionsChoice {
    Language Lang = Language::German;
    bool SoundOn = true;
    std::array<std::uint8_t, SoundRowCount> Rows{};

    bool operator==(const OptionsChoice&) const = default;
};

[[nodiscard]] OptionsChoice ChoiceFrom(Language language, const data::SoundOptions& sound);
// The player's sound block after OK; rows keep their choices also while sounds are off.
[[nodiscard]] data::SoundOptions SoundFrom(const OptionsChoice& choice);

class TDlgOptionen final : public QDialog {
    Q_OBJECT
public:
    explicit TDlgOptionen(QWidget* parent);
    ~TDlgOptionen() override;

    // Modal. On OK the language and the sound block take the dialog's choices and true is
    // returned; on Cancel both stay exactly as they were.
    bool OpenOptions(Language& language, data::SoundOptions& sound);

    // For the modal loop and for tests: what the buttons show now, and setting them as a click
    // would (switching the texts or the rows' enabling at once).
    [[nodiscard]] OptionsChoice Choice() const;
    void SetChoice(const OptionsChoice& choice);
    // The window's scale and fullscreen state, shown from the next opening on; `maxFactor` is
    // the largest factor the screen allows.
    void SetDisplay(data::DisplayOptions display, int maxFactor);
    [[nodiscard]] data::DisplayOptions Display() const;

private:
    struct Controls;
    void BuildControls();
    [[nodiscard]] std::array<QRect, 3> RowColumns() const;
    void BuildLanguageBox(int width);
    void BuildSoundBox(int width, int rowWidth, const std::array<QRect, 3>& columns);
    void BuildDisplayBox(int width);
    void ApplyTexts(Language language);
    void UpdateRowsEnabled();

    std::unique_ptr<Controls> controls_;
};

}  // namespace grubnik::shell
