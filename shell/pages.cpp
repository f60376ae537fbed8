// Sizes and positions of the pages' panels and paint boxes, in pixels of the client area.
#include "shell/pages.h"

namespace grubnik::shell {
namespace {

// A raised panel whose bevel is `bevel` pixels wide on every side.
QFrame* MakePanel(QWidget* parent, QRect geometry, int bevel, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(bevel > 0 ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    panel->setLineWidth(bevel);
    panel->setGeometry(geometry);
    return panel;
}

kit::PaintBox* MakePaintBox(QWidget* parent, QRect geometry, const char* name) {
    auto* box = new kit::PaintBox(geometry.size(), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->move(geometry.topLeft());
    return box;
}

QWidget* MenuPage(PageBook& book) {
    auto* page = new QWidget;
    auto* panel = MakePanel(page, QRect(QPoint(0, 0), PageBookSize), 2, "PnMenue");
    // The menu itself (items, keys, mouse) is drawn into PBMenue by the main menu.
    book.PBMenue = MakePaintBox(panel, QRect(2, 2, 966, 551), "PBMenue");
    book.LbNotice = new QLabel(QStringLiteral("Grubnik 3  \u00b7  Tessaly"), panel);
    book.LbNotice->setGeometry(2, 553, 966, 34);
    book.LbNotice->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(20);
    book.LbNotice->setFont(font);
    book.LbNotice->setStyleSheet(QStringLiteral("color: rgb(166, 202, 240);"));
    return page;
}

QWidget* PlayingPage(PageBook& book) {
    auto* page = new QWidget;
    book.PnLevelTitel = MakePanel(page, QRect(8, 4, 955, 60), 3, "PnLevelTitel");
    book.PBLevelTitel = MakePaintBox(book.PnLevelTitel, QRect(3, 3, 949, 54), "PBLevelTitel");
    book.PnPlayfield = MakePanel(page, QRect(8, 68, 752, 512), 4, "PnPlayfield");
    book.Playfield =
        MakePanel(book.PnPlayfield, QRect(QPoint(4, 4), PlayfieldSize), 0, "Playfield");
    book.PBPlayfield =
        MakePaintBox(book.Playfield, QRect(QPoint(0, 0), PlayfieldSize), "PBPlayfield");
    book.Panel8 = MakePanel(page, QRect(764, 68, 200, 512), 4, "Panel8");
    book.PBPlayInfos = MakePaintBox(book.Panel8, QRect(4, 4, 192, 504), "PBPlayInfos");
    return page;
}

}  // namespace

PageBook BuildPageBook(QWidget* parent) {
    PageBook book;
    book.Notebook1 = new QStackedWidget(parent);
    book.Notebook1->setObjectName(QStringLiteral("Notebook1"));
    book.Notebook1->setFixedSize(PageBookSize);
    book.Notebook1->addWidget(MenuPage(book));
    book.Notebook1->addWidget(PlayingPage(book));
    // The help pages and the high-score page are added by the window, which drives them.
    return book;
}

}  // namespace grubnik::shell
