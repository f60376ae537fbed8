// The page book of the main window and the fixed layout of the menu and playing pages. The
// window adds the help pages (2, 3) and the high-score page (4) after these two.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>

#include "kit/paint_box.h"

namespace grubnik::shell {

enum class Page : int { Menue = 0, Spielen = 1, InfosDeu = 2, InfosEng = 3, HighScores = 4 };

inline constexpr QSize PageBookSize(970, 588);
inline constexpr QSize PlayfieldSize(744, 504);  // 31 x 21 cells of 24 pixels

// The controls the window and its parts work with, all owned by the page book.
struct PageBook {
    QStackedWidget* Notebook1 = nullptr;
    kit::PaintBox* PBMenue = nullptr;
    QLabel* LbNotice = nullptr;
    QFrame* PnLevelTitel = nullptr;
    kit::PaintBox* PBLevelTitel = nullptr;
    QFrame* PnPlayfield = nullptr;
    QFrame* Playfield = nullptr;  // the graphics work on this panel; its client is the view
    kit::PaintBox* PBPlayfield = nullptr;
    QFrame* Panel8 = nullptr;
    kit::PaintBox* PBPlayInfos = nullptr;
};

PageBook BuildPageBook(QWidget* parent);

}  // namespace grubnik::shell
