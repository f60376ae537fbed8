// The help pages: a page control with one read-only text per tab, back and next buttons and a
// label that leaves like Return. The texts live in help_texts.cpp.
#include "shell/help_pages.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>

#include <algorithm>

namespace grubnik::shell {
namespace {

constexpr QRect PageControlRect(6, 8, 958, 531);
constexpr QRect BackRect(4, 548, 96, 25);
constexpr QRect NextRect(866, 548, 96, 25);
constexpr QRect LabelRect(110, 548, 746, 25);

// Captions and names of the controls of the two pages.
struct PageNames {
    const char* PageControl;
    const char* Back;
    const char* BackCaption;
    const char* Next;
    const char* NextCaption;
    const char* Label;
    const char* LabelCaption;
};
constexpr PageNames GermanNames{"PCHilfe",
                                "BtnZurueck",
                                "Zurück",
                                "BtnWeiter",
                                "Weiter",
                                "Label1",
                                "Esc / Return = Zurück zum Spiel"};
constexpr PageNames EnglishNames{
    "PCHelp", "BtnBack", "Back", "BtnNext", "Next", "Label2", "Esc / Return = Return to the game"};

QFont Georgia(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QTextBrowser* TabText(const HelpTab& tab) {
    auto* text = new QTextBrowser;
    text->setReadOnly(true);
    text->setOpenLinks(false);
    text->setFont(Georgia(16, true));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setStyleSheet(QStringLiteral("QTextBrowser { color: aqua; background: black; }"));
    text->setHtml(HelpTabHtml(tab));
    return text;
}

// Ten captions share one row: the largest font with which all of them stay in sight.
void FitTabCaptions(QTabWidget& pages) {
    constexpr int LargestPixels = 14, SmallestPixels = 10;
    QTabBar& bar = *pages.tabBar();
    for (int pixels = LargestPixels; pixels >= SmallestPixels; --pixels) {
        bar.setFont(Georgia(pixels));
        bar.ensurePolished();
        if (bar.sizeHint().width() <= pages.width()) return;
    }
}

bool IsReturn(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

QString HelpTabHtml(const HelpTab& tab) {
    QString html;
    for (const char* paragraph : tab.Paragraphs) {
        html += QStringLiteral("<p align=\"center\">%1</p>")
                    .arg(QString::fromUtf8(paragraph).toHtmlEscaped());
    }
    return html;
}

HelpButtons HelpButtonsFor(int index, int count) {
    return {index > 0, index < count - 1};
}

HelpKeyAction HelpKeyDown(int key) {
    return IsReturn(key) ? HelpKeyAction::Leave : HelpKeyAction::None;
}

HelpKeyAction HelpKeyUp(int key) {
    return key == Qt::Key_Escape ? HelpKeyAction::Leave : HelpKeyAction::None;
}

THelpPage::THelpPage(Language language, QWidget* parent) : QWidget(parent) {
    const PageNames& names = language == Language::German ? GermanNames : EnglishNames;
    setObjectName(language == Language::German ? QStringLiteral("InfosDeu")
                                               : QStringLiteral("InfosEng"));
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QString::fromLatin1(names.PageControl));
    pageControl_->setGeometry(PageControlRect);
    pageControl_->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 4px 5px; border: 1px solid gray; border-bottom: none; "
        "background: palette(button); }"
        "QTabBar::tab:selected { background: black; color: aqua; }"));
    for (const HelpTab& tab : HelpTabs(language)) {
        pageControl_->addTab(TabText(tab), QString::fromUtf8(tab.Caption));
    }
    FitTabCaptions(*pageControl_);
    back_ = new QPushButton(QString::fromUtf8(names.BackCaption), this);
    back_->setObjectName(QString::fromLatin1(names.Back));
    back_->setGeometry(BackRect);
    back_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    next_ = new QPushButton(QString::fromUtf8(names.NextCaption), this);
    next_->setObjectName(QString::fromLatin1(names.Next));
    next_->setGeometry(NextRect);
    next_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    next_->setLayoutDirection(Qt::RightToLeft);  // the arrow on the right
    label_ = new QLabel(QString::fromUtf8(names.LabelCaption), this);
    label_->setObjectName(QString::fromLatin1(names.Label));
    label_->setGeometry(LabelRect);
    label_->setAlignment(Qt::AlignCenter);
    label_->setCursor(Qt::PointingHandCursor);
    label_->installEventFilter(this);
    connect(pageControl_, &QTabWidget::currentChanged, this, &THelpPage::PCHilfeChange);
    connect(back_, &QPushButton::clicked, this, &THelpPage::BtnZurueckClick);
    connect(next_, &QPushButton::clicked, this, &THelpPage::BtnWeiterClick);
    UpdateHelpButtons();
}

void THelpPage::UpdateHelpButtons() {
    const HelpButtons buttons = HelpButtonsFor(pageControl_->currentIndex(), pageControl_->count());
    back_->setEnabled(buttons.Back);
    next_->setEnabled(buttons.Next);
}

void THelpPage::ShowTab(int index) {
    pageControl_->setCurrentIndex(std::clamp(index, 0, pageControl_->count() - 1));
    UpdateHelpButtons();
}

int THelpPage::CurrentTab() const {
    return pageControl_->currentIndex();
}

void THelpPage::InfoPageKey(int key) {
    // The arrows come here too, only so that no control of the page scrolls or switches tabs.
    if (HelpKeyDown(key) == HelpKeyAction::Leave) emit Leave();
}

void THelpPage::InfoPageKeyUp(int key) {
    if (HelpKeyUp(key) == HelpKeyAction::Leave) emit Leave();
}

bool THelpPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease) {
        Label1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void THelpPage::PCHilfeChange() {
    UpdateHelpButtons();
}

void THelpPage::BtnZurueckClick() {
    ShowTab(CurrentTab() - 1);
}

void THelpPage::BtnWeiterClick() {
    ShowTab(CurrentTab() + 1);
}

void THelpPage::Label1Click() {
    emit Leave();
}

}  // namespace grubnik::shell
