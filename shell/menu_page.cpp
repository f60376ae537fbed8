// The main menu's rules and drawing.
#include "shell/menu_page.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "config/build_settings.h"
#include "data/file_names.h"
#include "shell/language.h"

namespace grubnik::shell {
namespace {

// Lays out the ten menu rows, decides which of them can be chosen and in what colour, and turns
// keys and mouse events into selection changes, redraws and calls to MenuActions. The free
// functions work on item numbers alone; TMenuPage keeps the selected and the hot item and feeds
// them in. Mouse events arrive through the event filter and keys through MenuKeyDown; Return and a
// completed click both end in Activate. Nothing is drawn before SetFont, and after FormResize or
// ApplyLanguageTexts the caller has to repaint, because neither draws.
constexpr int FirstItemTop = 70;
constexpr int TallRows = 38;
constexpr int ShortRows = 34;
constexpr int TallRowsAbove = 397;  // client height of PBMenue above which rows are tall

// The captions of the ten items, German and English.
constexpr std::array<Bilingual, MenuItemCount> Captions = {{
    {"NAME:", "NAME:"},
    {"GRUPPE:", "GROUP:"},
    {"LEVEL:", "LEVEL:"},
    {"SPIELEN", "PLAY"},
    {"RANGLISTE", "HIGH SCORE TABLE"},
    {"INFOS/HILFE", "INFOS/HELP"},
    {"SERVER-BENUTZERKONTO", "SERVER ACCOUNT"},
    {"OPTIONEN", "OPTIONS"},
    {"", ""},  // the homepage's host
    {"BEENDEN", "EXIT"},
}};

// Where Up and Down lead without a player, by the item selected (index 0: none).
constexpr std::array<int, MenuItemCount + 1> DownWithoutPlayer = {0, 6, 6, 6, 6, 6, 7, 9, 9, 10, 1};
// The usable items form the ring 1, 6, 7, 9, 10, which Up walks backwards and Down forwards. Items
// 2 to 5 and 8 have entries too, so a selection left on one of them still leads to a usable item:
// from 8, Up goes to 7 and Down to 9.
constexpr std::array<int, MenuItemCount + 1> UpWithoutPlayer = {0, 10, 1, 1, 1, 1, 1, 6, 7, 7, 9};

bool IsItem(int k) {
    return k >= 1 && k <= MenuItemCount;
}

QString Digits3(std::int32_t value) {
    return QString::fromStdString(data::NumberWithDigits(value, 3));
}

}  // namespace

// Tall rows need a height of at least 398; at 397 the rows stay short. Item 3 starts at 70 + 2 *
// 38 = 146 in the tall layout and at 70 + 2 * 34 = 138 in the short one.
MenuRects ItemRects(QSize box) {
    const int h = box.height() > TallRowsAbove ? TallRows : ShortRows;
    MenuRects rects{};
    for (int k = 1; k <= MenuItemCount; ++k) {
        rects[static_cast<std::size_t>(k - 1)] =
            QRect(QPoint(0, FirstItemTop + (k - 1) * h), QPoint(box.width(), FirstItemTop + k * h));
    }
    return rects;
}

QRect TitleRect(int width) {
    return {QPoint(0, 10), QPoint(width, 60)};
}

// This set has to agree with the two WithoutPlayer tables: an item added here but not there could
// be clicked but not reached with the keys.
bool UsableWithoutPlayer(int k) {
    return k == item::Name || k == item::Infos || k == item::Konto || k == item::Homepage ||
           k == item::Beenden;
}

// The order of the tests sets the priority: grey beats the selection, and the selection beats the
// hot mark. A selected row under the pointer therefore stays orange.
int ItemColour(int k, bool realPlayer, int selected, int hot) {
    if (!realPlayer && !UsableWithoutPlayer(k)) return presentation::colour::Grey;
    if (k == selected) return presentation::colour::Orange;
    if (k == hot) return presentation::colour::Green;
    return presentation::colour::Yellow;
}

int ItemAbove(int selected, bool realPlayer) {
    if (!IsItem(selected)) return realPlayer ? item::Beenden : item::None;
    if (!realPlayer) return UpWithoutPlayer[static_cast<std::size_t>(selected)];
    return selected == 1 ? item::Beenden : selected - 1;
}

int ItemBelow(int selected, bool realPlayer) {
    if (!IsItem(selected)) return realPlayer ? item::Name : item::None;
    if (!realPlayer) return DownWithoutPlayer[static_cast<std::size_t>(selected)];
    return selected == MenuItemCount ? item::Name : selected + 1;
}

// Gives None for a point off the rows and also for a row that needs a player when there is none,
// so such a row becomes neither hot nor selected by the mouse.
int HitTestMenu(const MenuRects& rects, QPoint point, bool realPlayer) {
    for (int k = 1; k <= MenuItemCount; ++k) {
        const QRect& r = rects[static_cast<std::size_t>(k - 1)];
        // The rows touch: a row's bottom edge belongs to the next one.
        const bool inside = point.x() >= r.left() && point.x() < r.left() + r.width() &&
                            point.y() >= r.top() && point.y() < r.top() + r.height();
        if (inside) return realPlayer || UsableWithoutPlayer(k) ? k : item::None;
    }
    return item::None;
}

QString HomepageHostText() {
    QString host = QString::fromUtf8(config::HomepageHost.data(),
                                     static_cast<qsizetype>(config::HomepageHost.size()));
    // With the scheme http the marker is found at index 4 and the text is cut from index 7, past
    // its three characters. Without a marker the host is shown as it is.
    const qsizetype scheme = host.indexOf(QStringLiteral("://"));
    return scheme >= 0 ? host.mid(scheme + 3) : host;
}

QString HomepageAddress(Language language) {
    const QString path = language == Language::German ? QStringLiteral("/DE/startseite.php?lang=DE")
                                                      : QStringLiteral("/EN/homepage.php?lang=EN");
    QString base = QString::fromUtf8(config::HomepageHost.data(),
                                     static_cast<qsizetype>(config::HomepageHost.size()));
    if (!base.contains(QStringLiteral("://"))) base.prepend(QStringLiteral("http://"));
    return base + path;
}

TMenuPage::TMenuPage(kit::PaintBox& pbMenue, data::TUserInfos& players,
                     const data::TGrpInfos& groups, const Language& language, MenuActions& actions,
                     QObject* parent)
    : QObject(parent),
      pbMenue_(pbMenue),
      players_(players),
      groups_(groups),
      language_(language),
      actions_(actions) {
    pbMenue_.setMouseTracking(true);
    pbMenue_.installEventFilter(this);
    ApplyLanguageTexts();
    FormResize();
}

void TMenuPage::SetFont(const presentation::PictureFont* font) {
    font_ = font;
    PBMenuePaint();
}

void TMenuPage::FormResize() {
    rects_ = ItemRects(pbMenue_.size());
}

// The captions are kept for one language, so this has to run again after a change of language. The
// homepage's entry is empty in the table and is filled in after the loop, which would otherwise
// blank it.
void TMenuPage::ApplyLanguageTexts() {
    for (std::size_t i = 0; i < Captions.size(); ++i) captions_[i] = Captions[i].In(language_);
    captions_[item::Homepage - 1] = HomepageHostText();
}

bool TMenuPage::RealPlayer() const {
    // The placeholder is the only player without a number.
    return players_.CurrentPlayer().Number > 0;
}

QString TMenuPage::ValueText(int k) const {
    const data::TUserInfo& player = players_.CurrentPlayer();
    switch (k) {
        case item::Name:
            return FromCp1252(player.Name);
        case item::Gruppe: {
            const data::TGrpInfo* group = player.CurrentGroup();
            if (group == nullptr) return QStringLiteral("????");
            return FromCp1252(group->DisplayName(language_ == Language::English));
        }
        case item::Level:
            return Digits3(player.CurrentLevel()) + QLatin1Char('/') + Digits3(player.MaxLevel());
        default:
            return {};
    }
}

// k must be 1 to 10, since it indexes captions_ unchecked; DrawMenuItem tests it first. Items
// without a value, and a player whose name is empty, show the bare caption without a trailing
// space.
QString TMenuPage::ItemText(int k) const {
    const QString caption = captions_[static_cast<std::size_t>(k - 1)];
    const QString value = ValueText(k);
    return value.isEmpty() ? caption : caption + QLatin1Char(' ') + value;
}

void TMenuPage::PBMenuePaint() {
    if (font_ == nullptr) return;
    QImage& canvas = pbMenue_.Canvas();
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    font_->DrawBigTitle(painter, QStringLiteral("GRUBNIK 3"), TitleRect(canvas.width()));
    // Qt allows one active painter on an image at a time, and DrawMenuItem opens its own, so this
    // one has to end first.
    painter.end();
    for (int k = 1; k <= MenuItemCount; ++k) DrawMenuItem(k);
}

void TMenuPage::DrawMenuItem(int k) {
    if (font_ == nullptr || !IsItem(k)) return;
    QPainter painter(&pbMenue_.Canvas());
    font_->DrawMenuText(painter, ItemColour(k, RealPlayer(), selectedItem_, hotItem_), ItemText(k),
                        true, rects_[static_cast<std::size_t>(k - 1)]);
    painter.end();
    pbMenue_.Changed();
}

void TMenuPage::SelectItem(int k) {
    if (k == selectedItem_) return;
    const int previous = selectedItem_;
    // The new number must be stored before the drawing, because DrawMenuItem takes the colours
    // from selectedItem_: the old row loses its orange and the new one gains it.
    selectedItem_ = k;
    DrawMenuItem(previous);
    DrawMenuItem(k);
}

void TMenuPage::MenuKeyDown(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int step = key == Qt::Key_Left ? -1 : 1;
            if (selectedItem_ == item::Name) ChangePlayer(step);
            if (selectedItem_ == item::Gruppe) ChangeGroup(step);
            if (selectedItem_ == item::Level) ChangeLevel(step);
            break;
        }
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int next = key == Qt::Key_Up ? ItemAbove(selectedItem_, RealPlayer())
                                               : ItemBelow(selectedItem_, RealPlayer());
            if (next != item::None) SelectItem(next);
            break;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Activate(selectedItem_, false);
            break;
        default:
            break;
    }
}

// GRUPPE has no case: choosing it only selects it, and Left and Right do the rest. On LEVEL a
// click also just selects, while Return starts play.
void TMenuPage::Activate(int k, bool byMouse) {
    switch (k) {
        case item::Name:
            // A click only selects NAME; Return opens the player's dialog.
            if (!byMouse) RealPlayer() ? actions_.EditPlayer() : actions_.NewPlayer();
            break;
        case item::Level:
            if (!byMouse) actions_.PlaySelectedLevel();
            break;
        case item::Spielen:
            actions_.PlaySelectedLevel();
            break;
        case item::Rangliste:
            if (RealPlayer()) actions_.ShowCurrentHighScores();
            break;
        case item::Infos:
            actions_.ShowHelp();
            break;
        case item::Konto:
            actions_.ShowAccount();
            break;
        case item::Optionen:
            actions_.ShowOptions();
            break;
        case item::Homepage:
            actions_.OpenHomepage();
            break;
        case item::Beenden:
            actions_.RequestClose();
            break;
        default:
            break;
    }
}

void TMenuPage::ChangePlayer(int step) {
    const auto count = static_cast<std::int32_t>(players_.Count());
    std::int32_t index = players_.Current() + step;
    // The list is a ring: with three players, a step of 1 from index 2 gives 3 and becomes 0, and
    // a step of -1 from 0 becomes 2.
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    players_.SetCurrent(index);
    // Another player can change the name, group and level and, through RealPlayer, which rows are
    // grey, so the whole menu is drawn. The signal comes last, when the new player is already
    // current.
    PBMenuePaint();
    emit PlayerChanged();
}

void TMenuPage::ChangeGroup(int step) {
    data::TUserInfo& player = players_.CurrentPlayer();
    player.ChooseGroup(player.GroupIndex + step);
    actions_.ForgetNewEntries();
    DrawMenuItem(item::Gruppe);
    DrawMenuItem(item::Level);
}

void TMenuPage::ChangeLevel(int step) {
    data::TUserInfo& player = players_.CurrentPlayer();
    player.ChooseLevel(player.CurrentLevel() + step);
    actions_.ForgetNewEntries();
    DrawMenuItem(item::Level);
}

void TMenuPage::SetHotItem(int k) {
    const int previous = hotItem_;
    hotItem_ = k;
    DrawMenuItem(previous);
    DrawMenuItem(k);
}

void TMenuPage::PBMenueMouseMove(QPoint at) {
    const int k = HitTestMenu(rects_, at, RealPlayer());
    if (k != hotItem_) SetHotItem(k);
}

void TMenuPage::MouseLeave() {
    if (hotItem_ != item::None) SetHotItem(item::None);
}

void TMenuPage::PBMenueMouseDown(QPoint at) {
    const int k = HitTestMenu(rects_, at, RealPlayer());
    click_.Press(k);
    SetHotItem(k);
}

void TMenuPage::PBMenueMouseUp(QPoint at) {
    const int c = HitTestMenu(rects_, at, RealPlayer());
    // A press on one row and a release on another cancels the click and drops the hot mark. Two
    // misses do match, None with None: that clears the selection, and Activate then does nothing.
    if (!click_.Completes(c)) {
        SetHotItem(item::None);
        return;
    }
    const int previous = selectedItem_;
    selectedItem_ = c;
    hotItem_ = item::None;
    DrawMenuItem(previous);
    DrawMenuItem(c);
    Activate(c, true);
}

void TMenuPage::PBMenueDblClick() {
    // The first click of the pair has already selected the row under the pointer, so selectedItem_
    // tells whether NAME was hit. This is the mouse's way to the dialog that Return opens, since
    // Activate ignores a single click on NAME.
    if (selectedItem_ != item::Name) return;
    RealPlayer() ? actions_.EditPlayer() : actions_.NewPlayer();
}

bool TMenuPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &pbMenue_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove:
            PBMenueMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonPress:
            PBMenueMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonRelease:
            PBMenueMouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonDblClick:
            PBMenueDblClick();
            break;
        case QEvent::Leave:
            MouseLeave();
            break;
        default:
            break;
    }
    // The base class returns false, so the paint box still receives the event after the menu has
    // seen it.
    return QObject::eventFilter(watched, event);
}

}  // namespace grubnik::shell
