// Layout, texts and rules of the options dialog. The radio buttons hold the choice while the
// dialog is open; the player's fields and the language change only on OK.
#include "shell/options_dialog.h"

#include <QBitmap>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>

#include <algorithm>

#include "presentation/sheets.h"

namespace grubnik::shell {
namespace {

// Shows a modal dialog with a fixed layout and turns the player's settings into button states and
// back. OpenOptions drives it: ChoiceFrom makes a choice of the sound block, SetChoice puts it on
// the buttons, and after OK Choice reads them and SoundFrom builds a new block. One row index ties
// together the Rows table, the field lists, RowButtons and OptionsChoice::Rows, so their orders
// must change together. The scale and fullscreen controls stand apart: they pass only through
// SetDisplay and Display, and OpenOptions does not touch them.
constexpr QSize DialogSize(421, 515);
constexpr int ButtonTop = 480;
constexpr int RowWidth = 381, RowHeight = 32;

struct RowSpec {
    const char* Panel;    // the row panel's name
    const char* Sheet;    // its picture: the first frame of this sheet
    const char* Buttons;  // the buttons' name stem
    bool ThreeWay;
};
// The three-way rows must come first: ThreeWayFields covers rows 0 to 2 and OnOffFields rows 3 to
// 6, whatever ThreeWay says here.
constexpr std::array<RowSpec, SoundRowCount> Rows = {{
    {"PnKaefer", "BM_KAEFER_R", "Kaefer", true},
    {"PnFlieger", "BM_FLIEGER_R", "Flieger", true},
    {"PnFraesen", "BM_FRAESE1_R", "Fraesen", true},
    {"PnJamJam", "BM_JAMJAM", "JamJam", false},
    {"PnPilz", "BM_PILZ", "Pilz", false},
    {"PnTropfen", "BM_TROPFEN", "Tropfen", false},
    {"PnFeuerball", "BM_FEUERBALL", "Feuerball", false},
}};

// The position is the stored value, so 0 is always, 1 on change of direction and 2 off; RowColumns
// also sizes the columns by these texts.
constexpr std::array<Bilingual, 3> ThreeWayTexts = {{
    {"dauernd", "always"},
    {"bei Richtungswechsel", "on change of direction"},
    {"aus", "off"},
}};
constexpr std::array<Bilingual, 2> OnOffTexts = {{{"ein", "on"}, {"aus", "off"}}};
constexpr std::array<const char*, 3> ThreeWaySuffixes = {"Ein", "RW", "Aus"};
constexpr std::array<const char*, 2> OnOffSuffixes = {"Ein", "Aus"};

constexpr Bilingual Caption{"Optionen ...", "Options ..."};
constexpr Bilingual SoundsCaption{"Geräusche:", "Sounds:"};
constexpr Bilingual CancelCaption{"Abbrechen", "Cancel"};
constexpr Bilingual DisplayCaption{"Darstellung:", "Display:"};
constexpr Bilingual FactorCaption{"Vergrößerung:", "Scale:"};
constexpr Bilingual FullscreenCaption{"Vollbild (F11)", "Fullscreen (F11)"};

// The player's fields in row order: the three-way rows first, then the two-way rows (whose
// order on screen differs from the order of the fields in the block).
template <typename Sound>
auto ThreeWayFields(Sound& sound) {
    // Sound may be const: ChoiceFrom then gets pointers it can only read through, while SoundFrom
    // gets writable ones. The pointers are good only as long as the block lives.
    return std::array{&sound.KaeferSound, &sound.FliegerSound, &sound.FraesenSound};
}
template <typename Sound>
auto OnOffFields(Sound& sound) {
    return std::array{&sound.JamJamSound, &sound.PilzSound, &sound.TropfenSound,
                      &sound.FeuerballSound};
}

QPixmap RowPicture(const char* sheet) {
    const QImage frame = presentation::ReadSheetResource(sheet).copy(presentation::FrameRect(0));
    if (frame.isNull()) return {};
    QPixmap picture = QPixmap::fromImage(frame);
    // Black is the sheets' colour key.
    picture.setMask(QBitmap::fromImage(frame.createMaskFromColor(qRgb(0, 0, 0))));
    return picture;
}

}  // namespace

// Plain pointers, since each widget is deleted by its Qt parent. They are null until BuildControls
// has run, and the other methods use them unchecked.
struct TDlgOptionen::Controls {
    QGroupBox* GBSprache = nullptr;
    QRadioButton* RBDeutsch = nullptr;
    QRadioButton* RBEnglish = nullptr;
    QGroupBox* GBGeraeusche = nullptr;
    QRadioButton* RBSndEin = nullptr;
    QRadioButton* RBSndAus = nullptr;
    QWidget* PnGeraeusche = nullptr;
    // A button's position in its row is the choice value: three buttons in the three-way rows, two
    // in the others.
    std::array<std::vector<QRadioButton*>, SoundRowCount> RowButtons;
    QGroupBox* GBDarstellung = nullptr;
    QLabel* LbFaktor = nullptr;
    QSpinBox* EdtFaktor = nullptr;
    QCheckBox* CBVollbild = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};

OptionsChoice ChoiceFrom(Language language, const data::SoundOptions& sound) {
    OptionsChoice choice{language, sound.SoundOn, {}};
    const auto threeWay = ThreeWayFields(sound);
    const auto onOff = OnOffFields(sound);
    for (std::size_t i = 0; i < threeWay.size(); ++i) {
        choice.Rows[i] = std::min(*threeWay[i], data::MaxCreatureSound);
    }
    for (std::size_t i = 0; i < onOff.size(); ++i) {
        // Row 3 is the first on/off row. With PilzSound false, i is 1 and Rows[4] becomes 1, which
        // is off.
        choice.Rows[threeWay.size() + i] = *onOff[i] ? 0 : 1;
    }
    return choice;
}

// The inverse of ChoiceFrom. It starts from a default block and sets the main switch and all seven
// row fields, so the player's old block is not needed. Three-way values are stored unchecked: they
// must already lie in 0..2, as Choice delivers them.
data::SoundOptions SoundFrom(const OptionsChoice& choice) {
    data::SoundOptions sound;
    sound.SoundOn = choice.SoundOn;
    const auto threeWay = ThreeWayFields(sound);
    const auto onOff = OnOffFields(sound);
    for (std::size_t i = 0; i < threeWay.size(); ++i) *threeWay[i] = choice.Rows[i];
    for (std::size_t i = 0; i < onOff.size(); ++i) {
        *onOff[i] = choice.Rows[threeWay.size() + i] == 0;
    }
    return sound;
}

TDlgOptionen::TDlgOptionen(QWidget* parent)
    : QDialog(parent), controls_(std::make_unique<Controls>()) {
    setObjectName(QStringLiteral("OptionenDlg"));
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(15);
    setFont(font);
    // The font must be set by now, because RowColumns measures captions with it, and the widgets
    // must exist before ApplyTexts can label them. German is only a start: SetChoice sets the
    // texts again at each opening.
    BuildControls();
    ApplyTexts(Language::German);
}

// Defined here, where Controls is complete; unique_ptr cannot delete an incomplete type.
TDlgOptionen::~TDlgOptionen() = default;

void TDlgOptionen::BuildControls() {
    const std::array<QRect, 3> columns = RowColumns();
    // QRect::right() is the last pixel inside, hence the + 1. The row panel starts 20 pixels from
    // the dialog's left edge (8 for the box, 12 within it), and the 40 added below keeps the same
    // margin on the right: 381 + 40 gives the designed 421, while a row of 400 makes the dialog
    // 440 wide.
    const int rowWidth = std::max(RowWidth, columns[2].right() + 1);
    // The designed size, wider only when the font in use needs more room for the captions.
    const int width = std::max(DialogSize.width(), rowWidth + 40);
    setFixedSize(width, DialogSize.height());
    BuildLanguageBox(width);
    BuildSoundBox(width, rowWidth, columns);
    BuildDisplayBox(width);
    Controls& c = *controls_;
    c.BtnOK = new QPushButton(QStringLiteral("OK"), this);
    c.BtnOK->setObjectName(QStringLiteral("BtnOK"));
    c.BtnOK->setGeometry(width / 2 - 115, ButtonTop, 105, 27);
    c.BtnOK->setDefault(true);
    c.BtnCancel = new QPushButton(this);
    c.BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    c.BtnCancel->setGeometry(width / 2 + 10, ButtonTop, 105, 27);
    connect(c.BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(c.BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::array<QRect, 3> TDlgOptionen::RowColumns() const {
    // Each column as wide as its widest caption in either language, so that no caption is cut
    // whatever font the system puts in Georgia's place.
    const QFontMetrics metrics(font());
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + 6;
    std::array<QRect, 3> columns;
    int x = 32;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const int text =
            std::max(metrics.horizontalAdvance(ThreeWayTexts[k].In(Language::German)),
                     metrics.horizontalAdvance(ThreeWayTexts[k].In(Language::English)));
        columns[k] = QRect(x, 4, indicator + text, 24);
        // The next column starts 4 pixels after this one: x 32 and width 85 give right() 116 and a
        // next x of 121.
        x = columns[k].right() + 1 + 4;
    }
    return columns;
}

void TDlgOptionen::BuildLanguageBox(int width) {
    Controls& c = *controls_;
    c.GBSprache = new QGroupBox(this);
    c.GBSprache->setObjectName(QStringLiteral("GBSprache"));
    c.GBSprache->setGeometry(8, 8, width - 16, 56);
    c.RBDeutsch = new QRadioButton(QStringLiteral("Deutsch"), c.GBSprache);
    c.RBDeutsch->setObjectName(QStringLiteral("RBDeutsch"));
    c.RBDeutsch->setGeometry(16, 24, 150, 24);
    c.RBEnglish = new QRadioButton(QStringLiteral("English"), c.GBSprache);
    c.RBEnglish->setObjectName(QStringLiteral("RBEnglish"));
    c.RBEnglish->setGeometry(200, 24, 150, 24);
    // clicked is not emitted by setChecked, so SetChoice has to call ApplyTexts itself.
    connect(c.RBDeutsch, &QRadioButton::clicked, this, [this] { ApplyTexts(Language::German); });
    connect(c.RBEnglish, &QRadioButton::clicked, this, [this] { ApplyTexts(Language::English); });
}

void TDlgOptionen::BuildSoundBox(int width, int rowWidth, const std::array<QRect, 3>& columns) {
    Controls& c = *controls_;
    c.GBGeraeusche = new QGroupBox(this);
    c.GBGeraeusche->setObjectName(QStringLiteral("GBGeraeusche"));
    c.GBGeraeusche->setGeometry(8, 72, width - 16, 334);
    c.RBSndEin = new QRadioButton(c.GBGeraeusche);
    c.RBSndEin->setObjectName(QStringLiteral("RBSndEin"));
    c.RBSndEin->setGeometry(16, 24, 150, 24);
    c.RBSndAus = new QRadioButton(c.GBGeraeusche);
    c.RBSndAus->setObjectName(QStringLiteral("RBSndAus"));
    c.RBSndAus->setGeometry(200, 24, 150, 24);
    // toggled fires when this button goes on and when it goes off, so the other button needs no
    // connection.
    connect(c.RBSndEin, &QRadioButton::toggled, this, [this] { UpdateRowsEnabled(); });
    c.PnGeraeusche = new QWidget(c.GBGeraeusche);
    c.PnGeraeusche->setObjectName(QStringLiteral("PnGeraeusche"));
    c.PnGeraeusche->setGeometry(12, 64, rowWidth, RowHeight * static_cast<int>(SoundRowCount));
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const RowSpec& spec = Rows[i];
        auto* row = new QWidget(c.PnGeraeusche);
        row->setObjectName(QString::fromLatin1(spec.Panel));
        row->setGeometry(0, static_cast<int>(i) * RowHeight, rowWidth, RowHeight);
        auto* picture = new QLabel(row);
        picture->setGeometry(0, 4, 24, 24);
        picture->setPixmap(RowPicture(spec.Sheet));
        const std::size_t count = spec.ThreeWay ? ThreeWaySuffixes.size() : OnOffSuffixes.size();
        for (std::size_t k = 0; k < count; ++k) {
            const char* suffix = spec.ThreeWay ? ThreeWaySuffixes[k] : OnOffSuffixes[k];
            // Radio buttons exclude each other per parent, so each row is a group of its own.
            auto* button = new QRadioButton(row);
            button->setObjectName(QStringLiteral("RB%1%2").arg(QString::fromLatin1(spec.Buttons),
                                                               QString::fromLatin1(suffix)));
            button->setGeometry(columns[k]);
            c.RowButtons[i].push_back(button);
        }
    }
}

void TDlgOptionen::BuildDisplayBox(int width) {
    Controls& c = *controls_;
    c.GBDarstellung = new QGroupBox(this);
    c.GBDarstellung->setObjectName(QStringLiteral("GBDarstellung"));
    c.GBDarstellung->setGeometry(8, 412, width - 16, 58);
    c.LbFaktor = new QLabel(c.GBDarstellung);
    c.LbFaktor->setGeometry(16, 24, 110, 24);
    c.EdtFaktor = new QSpinBox(c.GBDarstellung);
    c.EdtFaktor->setObjectName(QStringLiteral("EdtFaktor"));
    c.EdtFaktor->setGeometry(130, 24, 60, 24);
    c.EdtFaktor->setSuffix(QStringLiteral("x"));
    c.CBVollbild = new QCheckBox(c.GBDarstellung);
    c.CBVollbild->setObjectName(QStringLiteral("CBVollbild"));
    c.CBVollbild->setGeometry(200, 24, width - 232, 24);
}

void TDlgOptionen::SetDisplay(data::DisplayOptions display, int maxFactor) {
    Controls& c = *controls_;
    // The range comes first because setValue clamps to it: factor 5 with a maximum of 3 shows 3. A
    // maximum below 1 still leaves the range 1 to 1.
    c.EdtFaktor->setRange(1, std::max(1, maxFactor));
    c.EdtFaktor->setValue(display.Factor);
    c.CBVollbild->setChecked(display.Fullscreen);
}

// Reads the controls as they stand. Edits remain in them after Cancel until the next SetDisplay,
// so whether to take them depends on the result of OpenOptions.
data::DisplayOptions TDlgOptionen::Display() const {
    return {controls_->EdtFaktor->value(), controls_->CBVollbild->isChecked()};
}

// Changes captions only, never a checked state, so it can run while the dialog is open and choices
// are half made.
void TDlgOptionen::ApplyTexts(Language language) {
    Controls& c = *controls_;
    setWindowTitle(Caption.In(language));
    c.GBSprache->setTitle(QStringLiteral("Sprache / Language:"));
    c.GBGeraeusche->setTitle(SoundsCaption.In(language));
    c.RBSndEin->setText(OnOffTexts[0].In(language));
    c.RBSndAus->setText(OnOffTexts[1].In(language));
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        for (std::size_t k = 0; k < c.RowButtons[i].size(); ++k) {
            const Bilingual& text = Rows[i].ThreeWay ? ThreeWayTexts[k] : OnOffTexts[k];
            c.RowButtons[i][k]->setText(text.In(language));
        }
    }
    c.GBDarstellung->setTitle(DisplayCaption.In(language));
    c.LbFaktor->setText(FactorCaption.In(language));
    c.CBVollbild->setText(FullscreenCaption.In(language));
    c.BtnCancel->setText(CancelCaption.In(language));
}

void TDlgOptionen::UpdateRowsEnabled() {
    controls_->PnGeraeusche->setEnabled(controls_->RBSndEin->isChecked());
}

OptionsChoice TDlgOptionen::Choice() const {
    const Controls& c = *controls_;
    OptionsChoice choice;
    choice.Lang = c.RBEnglish->isChecked() ? Language::English : Language::German;
    choice.SoundOn = c.RBSndEin->isChecked();
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const auto& buttons = c.RowButtons[i];
        const auto checked = std::find_if(buttons.begin(), buttons.end(),
                                          [](const QRadioButton* b) { return b->isChecked(); });
        // With no button checked, find_if returns the end and the remainder turns that into choice
        // 0: 3 % 3 in a three-way row.
        choice.Rows[i] = static_cast<std::uint8_t>(checked - buttons.begin()) % buttons.size();
    }
    return choice;
}

void TDlgOptionen::SetChoice(const OptionsChoice& choice) {
    Controls& c = *controls_;
    (choice.Lang == Language::English ? c.RBEnglish : c.RBDeutsch)->setChecked(true);
    (choice.SoundOn ? c.RBSndEin : c.RBSndAus)->setChecked(true);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const auto& buttons = c.RowButtons[i];
        // A value beyond the row's last button picks the last one: 2 in an on/off row checks
        // button 1, off.
        buttons[std::min<std::size_t>(choice.Rows[i], buttons.size() - 1)]->setChecked(true);
    }
    ApplyTexts(choice.Lang);
    // Needed although toggled is connected: in a new dialog no sound button is checked, so
    // choosing off does not change RBSndEin and no signal comes.
    UpdateRowsEnabled();
}

bool TDlgOptionen::OpenOptions(Language& language, data::SoundOptions& sound) {
    SetChoice(ChoiceFrom(language, sound));
    if (parentWidget() != nullptr) {
        // For a parent centred at (800, 450) and a dialog of 421 x 515, rect().center() is (210,
        // 257) and the dialog goes to (590, 193).
        move(parentWidget()->frameGeometry().center() - rect().center());
    }
    if (exec() != QDialog::Accepted) return false;
    const OptionsChoice choice = Choice();
    language = choice.Lang;
    sound = SoundFrom(choice);
    return true;
}

}  // namespace grubnik::shell
