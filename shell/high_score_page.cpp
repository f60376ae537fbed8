// Filling and drawing the high-score page.
#include "shell/high_score_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include <algorithm>

#include "data/file_names.h"
#include "server/protocol.h"
#include "shell/language.h"
#include "shell/shell_messages.h"

namespace grubnik::shell {
namespace {

// Turns the local and the global scores of one level into plain rows and shows them in two lists.
// ShowHighScores drives it: it selects the level, builds the rows with LocalRows and GlobalRows,
// stores them in the page's vectors and lets Fill create one list item per row. A ScoreRowDelegate
// per list then paints straight from its vector by row number, so items and vector must keep the
// same order and length. The head is drawn separately into a paint box, and an event filter on the
// lists and the back label emits Leave.
constexpr int RowHeight = 24;
constexpr int RowMargin = 4;

constexpr Bilingual HeadText = {"RANGLISTE", "HIGH SCORE TABLE"};
constexpr Bilingual LokalText = {"lokal", "local"};
constexpr Bilingual BackText = {"Esc / Return = Zurück zum Hauptmenü",
                                "Esc / Return = Back to then main menu"};
constexpr Bilingual NotAvailableText = {"Informationen z.Z. nicht verfügbar!", "???"};

// Green leaves the switch for the final return, which also covers a value outside the enum.
// Without a default label the compiler can warn about a new colour that is not handled.
QColor ColourOf(RowColour colour) {
    switch (colour) {
        case RowColour::Red:
            return {255, 0, 0};
        case RowColour::Lime:
            return {0, 255, 0};
        case RowColour::Silver:
            return {192, 192, 192};
        case RowColour::Green:
            break;
    }
    return {0, 128, 0};
}

// A size in pixels keeps the text in step with the fixed geometry: 20 has to fit into RowHeight,
// which is 24.
QFont ListFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(20);
    font.setBold(true);
    return font;
}

QLabel* MakeLabel(QWidget* parent, QRect geometry, const QString& colour, QFont font,
                  const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return label;
}

QFont CaptionFont() {
    QFont font = ListFont();
    font.setItalic(true);
    return font;
}

QListWidget* MakeList(QWidget* parent, QRect geometry, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(geometry);
    list->setFont(ListFont());
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    list->setStyleSheet(QStringLiteral("QListWidget { background: black; }"));
    return list;
}

QString Digits(std::int32_t value, int digits) {
    return QString::fromStdString(data::NumberWithDigits(value, digits));
}

// Red for the entry just made, else lime for the current player's own.
RowColour Highlight(bool justEntered, bool current) {
    if (justEntered) return RowColour::Red;
    return current ? RowColour::Lime : RowColour::Green;
}

}  // namespace

// localRank is a position in the list counted from 0, not the Rank printed in the row. With tied
// scores the two drift apart, and -1 matches no row.
std::vector<ScoreRow> LocalRows(const data::THighScores& scores, const data::TUserInfo& current,
                                std::int32_t localRank) {
    std::vector<ScoreRow> rows;
    rows.reserve(scores.Count());
    for (std::size_t i = 0; i < scores.Count(); ++i) {
        const data::TScoreInfo& entry = scores[i];
        ScoreRow row;
        row.Rank = entry.Rank;
        row.Score = entry.Score;
        row.Name = FromCp1252(entry.Player->Name);
        // The player is compared by address, so current has to be the very object the entries
        // point to; an equal copy would leave the player's rows green.
        row.Colour = Highlight(static_cast<std::int32_t>(i) == localRank, entry.Player == &current);
        rows.push_back(std::move(row));
    }
    return rows;
}

ScoreRow NotAvailableRow(Language language) {
    ScoreRow row;
    row.HasEntry = false;
    row.Text = NotAvailableText.In(language);
    row.Colour = RowColour::Silver;
    return row;
}

std::vector<ScoreRow> GlobalRows(const server::TSvrHighScores& list, const data::TUserInfo& current,
                                 std::int32_t group, std::int32_t level, std::int32_t globalRank,
                                 Language language) {
    // The list may have been fetched for another level, and its scores would then appear under the
    // wrong head. An available list without entries passes this test and gives no rows at all.
    if (!list.Available() || list.ListGroup() != group || list.ListLevel() != level) {
        return {NotAvailableRow(language)};
    }
    std::vector<ScoreRow> rows;
    rows.reserve(list.Count());
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const server::TSvrScoreInfo& entry = list[i];
        ScoreRow row;
        row.Rank = entry.Rank;
        row.Score = entry.Score;
        row.Name = FromCp1252(entry.Nickname);
        row.Date = QString::fromStdString(
            protocol::FormatDate(server::ServerTimeToLocal(entry.ServerTime)));
        // A player without a nickname must not match, or entries with an empty nickname would turn
        // lime.
        row.Colour = Highlight(static_cast<std::int32_t>(i) == globalRank,
                               !current.Nickname.empty() && entry.Nickname == current.Nickname);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Keeps a reference to the vector, not a copy, so rows assigned to it later are painted without
// telling the delegate. The vector must exist as long as painting can happen.
ScoreRowDelegate::ScoreRowDelegate(const std::vector<ScoreRow>& rows, bool global, QObject* parent)
    : QStyledItemDelegate(parent), rows_(rows), global_(global) {}

QSize ScoreRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& /*index*/) const {
    return {option.rect.width(), RowHeight};
}

// Works from the edges inwards: rank and score first, then the date in the global list, and the
// name in what remains. Each step narrows r, so the order decides the layout. The base class is
// not called, hence no selection or focus marking appears.
void ScoreRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    painter->fillRect(option.rect, Qt::black);
    const auto at = static_cast<std::size_t>(index.row());
    // Between the assignment of new rows and Fill, the list can hold more items than the vector
    // has rows.
    if (at >= rows_.size()) return;
    const ScoreRow& row = rows_[at];
    QRect r = option.rect.adjusted(RowMargin, 0, -RowMargin, 0);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(ColourOf(row.Colour));
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (!row.HasEntry) {
        painter->drawText(r, flags | Qt::AlignHCenter, row.Text);
        painter->restore();
        return;
    }
    const QFontMetrics metrics(option.font);
    if (row.Rank > 0) {
        painter->drawText(r, flags | Qt::AlignLeft, Digits(row.Rank, 2) + QLatin1Char('.'));
    }
    // The rank's width is taken off even where no number was drawn, which keeps the names of tied
    // rows aligned.
    r.setLeft(r.left() + metrics.horizontalAdvance(QStringLiteral("00. ")));
    const QString score = QString::number(row.Score);
    painter->drawText(r, flags | Qt::AlignRight, score);
    // A score longer than four digits pushes the name back rather than being drawn over.
    const int scoreWidth = std::max(metrics.horizontalAdvance(QStringLiteral(" 0000")),
                                    metrics.horizontalAdvance(QLatin1Char(' ') + score));
    // A score of 250 reserves the width of " 0000", while 12345 reserves its own width and so
    // shortens the name in its own row only.
    r.setRight(r.right() - scoreWidth);
    if (global_) {
        painter->drawText(r, flags | Qt::AlignRight, row.Date);
        r.setRight(r.right() - metrics.horizontalAdvance(QLatin1Char(' ') + row.Date));
    }
    painter->drawText(r, flags | Qt::AlignLeft,
                      metrics.elidedText(row.Name, Qt::ElideRight, std::max(r.width(), 0)));
    painter->restore();
}

// The two row vectors are declared after the widgets, so the delegates that refer to them are made
// in the body, where all members exist. The child widgets belong to the page through their parent.
THighScorePage::THighScorePage(const Language& language, const data::TGrpInfos& groups,
                               QWidget* parent)
    : QWidget(parent),
      language_(language),
      groups_(groups),
      pbHighScores_(new kit::PaintBox(QSize(945, 71), this)),
      txtLokal_(MakeLabel(this, QRect(8, 80, 305, 33), QStringLiteral("yellow"), CaptionFont(),
                          "TxtLokal")),
      txtGlobal_(MakeLabel(this, QRect(320, 80, 633, 33), QStringLiteral("aqua"), CaptionFont(),
                           "TxtGlobal")),
      lbLokal_(MakeList(this, QRect(8, 120, 305, 409), "LBLokal")),
      lbGlobal_(MakeList(this, QRect(320, 120, 633, 409), "LBGlobal")),
      lbZurueck_(nullptr) {
    pbHighScores_->setObjectName(QStringLiteral("PBHighScores"));
    pbHighScores_->move(8, 0);
    txtGlobal_->setText(QStringLiteral("global"));
    lbGlobal_->setFocusPolicy(Qt::NoFocus);
    // A view does not take ownership of its delegate, so the list is also given as the parent that
    // deletes it.
    lbLokal_->setItemDelegate(new ScoreRowDelegate(localRows_, false, lbLokal_));
    lbGlobal_->setItemDelegate(new ScoreRowDelegate(globalRows_, true, lbGlobal_));
    QFont backFont(QStringLiteral("Georgia"));
    backFont.setPixelSize(17);
    backFont.setBold(true);
    lbZurueck_ =
        MakeLabel(this, QRect(8, 538, 945, 39), QStringLiteral("yellow"), backFont, "LbZurueck");
    lbZurueck_->setAlignment(Qt::AlignCenter);
    lbZurueck_->setCursor(Qt::PointingHandCursor);
    for (QObject* watched : {static_cast<QObject*>(lbLokal_), static_cast<QObject*>(lbGlobal_),
                             static_cast<QObject*>(lbZurueck_)}) {
        watched->installEventFilter(this);
    }
    ApplyLanguageTexts();
}

// The page does not own the font. Setting it repaints nothing: the head changes at the next
// PBHighScoresPaint, and with null it stays black.
void THighScorePage::SetFont(const presentation::PictureFont* font) {
    font_ = font;
}

// Only the local caption changes here. The back label and the rows take the language in
// ShowHighScores, so they keep the old one until the page is filled again.
void THighScorePage::ApplyLanguageTexts() {
    txtLokal_->setText(LokalText.In(language_));
}

void THighScorePage::ShowHighScores(data::THighScores& scores, const server::TSvrHighScores& global,
                                    const data::TUserInfo& current, std::int32_t group,
                                    std::int32_t level, std::int32_t localRank,
                                    std::int32_t globalRank) {
    group_ = group;
    level_ = level;
    lbZurueck_->setText(BackText.In(language_));
    // Has to come before LocalRows, which reads whatever level is selected.
    scores.Select(group, level);
    localRows_ = LocalRows(scores, current, localRank);
    Fill(*lbLokal_, localRows_, localRank);
    globalRows_ = GlobalRows(global, current, group, level, globalRank, language_);
    Fill(*lbGlobal_, globalRows_, globalRank);
    PBHighScoresPaint();
}

// The items carry a text, but painting uses the delegate's vector, so rows must be the vector that
// this list's delegate refers to. With -1 or a position past the end the list starts at its top.
void THighScorePage::Fill(QListWidget& list, const std::vector<ScoreRow>& rows,
                          std::int32_t topRow) {
    list.clear();
    for (const ScoreRow& row : rows) {
        auto* entry = new QListWidgetItem(row.HasEntry ? row.Name : row.Text, &list);
        entry->setSizeHint(QSize(list.width(), RowHeight));
    }
    if (topRow >= 0 && topRow < list.count()) {
        list.scrollToItem(list.item(topRow), QAbstractItemView::PositionAtTop);
    } else {
        list.scrollToTop();
    }
}

void THighScorePage::PBHighScoresPaint() {
    QImage& canvas = pbHighScores_->Canvas();
    canvas.fill(Qt::black);
    if (font_ != nullptr) {
        QPainter painter(&canvas);
        const int right = canvas.width();
        font_->DrawMenuText(painter, presentation::colour::Yellow, HeadText.In(language_), true,
                            QRect(QPoint(0, 5), QPoint(right, 45)));
        const QString name = GroupName(&groups_, group_, language_);
        font_->DrawCentredText(painter, presentation::colour::Green,
                               name + QStringLiteral(" / LEVEL:") + Digits(level_, 3),
                               QRect(QPoint(0, 45), QPoint(right, 65)));
    }
    pbHighScores_->Changed();
}

void THighScorePage::ScoresPageKey(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) emit Leave();
}

// Sees the events of the lists and the back label before they do. Returning true stops an event
// there, while other keys, such as the arrows, still reach the list.
bool THighScorePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbZurueck_ && event->type() == QEvent::MouseButtonRelease) {
        emit Leave();  // LbZurueckClick
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The lists would take Return themselves; on this page it only leaves.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            ScoresPageKey(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace grubnik::shell
