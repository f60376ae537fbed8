// The high-score page (page 4): a head drawn with the picture font, the local and the global list
// of one level side by side as owner-drawn rows, and the way back to the menu. The rows are
// plain values made from the lists, so what a row shows can be checked without painting it.
#pragma once

#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "data/groups.h"
#include "data/high_scores.h"
#include "data/players.h"
#include "kit/paint_box.h"
#include "presentation/picture_font.h"
#include "server/global_scores.h"
#include "shell/language.h"

class QLabel;
class QListWidget;

namespace grubnik::shell {

enum class RowColour { Green, Lime, Red, Silver };

// One row of either list. A row without an entry only shows its text (the not-available row).
struct ScoreRow {
    bool HasEntry = true;
    std::int32_t Rank = 0;  // 0: the same score as the row above, drawn without a number
    std::int32_t Score = 0;
    QString Name;  // the local player's name or the global nickname
    QString Date;  // global rows only
    QString Text;  // rows without an entry
    RowColour Colour = RowColour::Green;
};

// The local list's rows: red for the entry just made, lime for the current player's.
[[nodiscard]] std::vector<ScoreRow> LocalRows(const data::THighScores& scores,
                                              const data::TUserInfo& current,
                                              std::int32_t localRank);
// The global list's single row while its entries cannot be had.
[[nodiscard]] ScoreRow NotAvailableRow(Language language);
// The global list's rows, dated in local time: red for the entry just made, lime for the current
// player's nickname; the not-available row when the list is not that of (group, level).
[[nodiscard]] std::vector<ScoreRow> GlobalRows(const server::TSvrHighScores& list,
                                               const data::TUserInfo& current, std::int32_t group,
                                               std::int32_t level, std::int32_t globalRank,
                                               Language language);

// LBLokalDrawItem and LBGlobalDrawItem.
class ScoreRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    ScoreRowDelegate(const std::vector<ScoreRow>& rows, bool global, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const override;

private:
    const std::vector<ScoreRow>& rows_;
    bool global_;
};

class THighScorePage final : public QWidget {
    Q_OBJECT
public:
    // `language` is read whenever the page is filled; both must outlive the page.
    THighScorePage(const Language& language, const data::TGrpInfos& groups,
                   QWidget* parent = nullptr);

    void SetFont(const presentation::PictureFont* font);
    void ApplyLanguageTexts();
    // Fills both lists of (group, level); the rows at the new ranks (or -1) are red and shown at
    // the top. `global` is the server's list as last fetched. The caller shows the page.
    void ShowHighScores(data::THighScores& scores, const server::TSvrHighScores& global,
                        const data::TUserInfo& current, std::int32_t group, std::int32_t level,
                        std::int32_t localRank, std::int32_t globalRank);
    void PBHighScoresPaint();
    // Return or Escape leaves the page.
    void ScoresPageKey(int key);

    [[nodiscard]] const std::vector<ScoreRow>& LocalRowsShown() const { return localRows_; }
    [[nodiscard]] const std::vector<ScoreRow>& GlobalRowsShown() const { return globalRows_; }
    [[nodiscard]] QListWidget* LBLokal() const { return lbLokal_; }
    [[nodiscard]] QListWidget* LBGlobal() const { return lbGlobal_; }
    [[nodiscard]] const kit::PaintBox& PBHighScores() const { return *pbHighScores_; }

signals:
    // Back to the menu page.
    void Leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(QListWidget& list, const std::vector<ScoreRow>& rows, std::int32_t topRow);

    const Language& language_;
    const data::TGrpInfos& groups_;
    const presentation::PictureFont* font_ = nullptr;
    kit::PaintBox* pbHighScores_;
    QLabel* txtLokal_;
    QLabel* txtGlobal_;
    QListWidget* lbLokal_;
    QListWidget* lbGlobal_;
    QLabel* lbZurueck_;
    std::vector<ScoreRow> localRows_;
    std::vector<ScoreRow> globalRows_;
    std::int32_t group_ = 0;
    std::int32_t level_ = 0;
};

}  // namespace grubnik::shell
