// Layout and keys of the question-mark and tip windows.
#include "shell/message_windows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <array>
#include <utility>

namespace grubnik::shell {
namespace {

// Builds two modal windows with fixed layouts, fills them for each showing and decides how keys
// and the mouse close them. The constructors create the child widgets once; ShowQuestion and
// ShowTip then replace the texts, place the window with CentreOver and block in exec until it is
// closed. The question window has no real button and handles clicks and keys itself, while the tip
// window leaves both to a default QPushButton and QDialog.
constexpr QSize FrageZchnSize(480, 312);
constexpr int BorderWidth = 1;
constexpr int TopHeight = 49, BottomHeight = 41, ScrollStep = 19, PageSteps = 5;
constexpr QSize TipSize(430, 304);

QFont Georgia(int pixels, bool italic = false) {
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

QLabel* ColouredStrip(const QString& text, const char* style, QWidget* parent) {
    auto* strip = new QLabel(text, parent);
    strip->setAlignment(Qt::AlignCenter);
    strip->setStyleSheet(QString::fromLatin1(style));
    return strip;
}

// How far each scroll key moves the text, in scroll steps (large numbers: to the end).
constexpr std::array<std::pair<int, int>, 6> ScrollKeys = {{
    {Qt::Key_PageUp, -PageSteps},
    {Qt::Key_PageDown, PageSteps},
    {Qt::Key_Up, -1},
    {Qt::Key_Down, 1},
    {Qt::Key_Home, -1'000'000},
    {Qt::Key_End, 1'000'000},
}};

bool ClosesWindow(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

}  // namespace

// Subtracting the window's own centre turns the centre of the area into a top left corner: for an
// 800 by 600 area at 0, 0 and the 430 by 304 tip window this gives (399 - 214, 299 - 151) = (185,
// 148). Without a visible owner the screen's available area is used.
void CentreOver(QWidget& window, const QWidget* owner) {
    const QRect area = owner != nullptr && owner->isVisible()
                           ? owner->frameGeometry()
                           : window.screen()->availableGeometry();
    window.move(area.center() - window.rect().center());
}

TMsgFrageZchn::TMsgFrageZchn(QWidget* parent)
    : AnimatedDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
                     AnimationKind::FadeOut) {
    setObjectName(QStringLiteral("FrageZchnMsg"));
    // A frameless window draws its own thin border: black around the client area.
    setFixedSize(
        FrageZchnSize.grownBy(QMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth)));
    auto* client = new QWidget(this);
    // The window is 482 by 314; the client starts at 1, 1 and leaves one pixel free on each side
    // for the black of paintEvent.
    client->setGeometry(QRect(QPoint(BorderWidth, BorderWidth), FrageZchnSize));
    pnTop_ = ColouredStrip({}, "color: white; background: rgb(4, 151, 96);", client);
    pnTop_->setObjectName(QStringLiteral("PnTop"));
    pnTop_->setFont(Georgia(19));
    pnTop_->setGeometry(0, 0, FrageZchnSize.width(), TopHeight);
    textBox1_ = new QScrollArea(client);
    textBox1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox1_->setWidgetResizable(true);
    textBox1_->setFrameShape(QFrame::NoFrame);
    textBox1_->verticalScrollBar()->setSingleStep(ScrollStep);
    text_ = ColouredStrip({}, "color: rgb(191, 0, 0); background: rgb(196, 251, 218);", client);
    text_->setObjectName(QStringLiteral("TextBox1"));
    text_->setFont(Georgia(19, true));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    textBox1_->setWidget(text_);
    // Only a label: it leaves the mouse press unhandled, so Qt passes it up to the window, where
    // mousePressEvent accepts.
    pnBottom_ = ColouredStrip(QStringLiteral("OK"), "background: rgb(116, 250, 176);", client);
    pnBottom_->setGeometry(0, FrageZchnSize.height() - BottomHeight, FrageZchnSize.width(),
                           BottomHeight);
}

void TMsgFrageZchn::ShowQuestion(const QString& heading, const QString& text) {
    pnTop_->setText(heading);
    pnTop_->setVisible(!heading.isEmpty());
    // The text area takes what the strips leave: 312 - 41 - 49 = 222 pixels with a heading, 271
    // without.
    const int top = heading.isEmpty() ? 0 : TopHeight;
    textBox1_->setGeometry(0, top, FrageZchnSize.width(),
                           FrageZchnSize.height() - BottomHeight - top);
    text_->setText(text);
    // The window is reused, so the scroll position of the last text has to be reset.
    textBox1_->verticalScrollBar()->setValue(0);
    CentreOver(*this, parentWidget());
    exec();
}

void TMsgFrageZchn::paintEvent(QPaintEvent* /*event*/) {
    QPainter(this).fillRect(rect(), Qt::black);  // the border; the client covers the rest
}

void TMsgFrageZchn::mousePressEvent(QMouseEvent* /*event*/) {
    accept();
}

// QDialog's own handler would close the window on the press of Escape, so the closing keys stop
// here. The scroll keys work only while the bar is visible, that is, when the text is longer than
// its area.
void TMsgFrageZchn::keyPressEvent(QKeyEvent* event) {
    // Closing waits for the release: a Return or Escape still held would reach the level.
    if (ClosesWindow(event->key())) return;
    QScrollBar* bar = textBox1_->verticalScrollBar();
    for (const auto& [key, steps] : ScrollKeys) {
        if (key == event->key() && bar->isVisible()) {
            // setValue keeps the result inside the bar's range, so the million steps of Home and
            // End simply stop at the ends. Page Down moves 5 * 19 = 95 pixels.
            bar->setValue(bar->value() + steps * bar->singleStep());
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TMsgFrageZchn::keyReleaseEvent(QKeyEvent* event) {
    // A held key can send repeated releases before the real one; only the real one closes the
    // window.
    if (ClosesWindow(event->key()) && !event->isAutoRepeat()) {
        accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

TMsgShowTip::TMsgShowTip(QWidget* parent)
    : AnimatedDialog(parent,
                     Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint,
                     AnimationKind::ShrinkToCentre) {
    setObjectName(QStringLiteral("ShowTipMsg"));
    setFixedSize(TipSize);
    setFont(Georgia(16));
    image1_ = new QLabel(this);
    image1_->setGeometry(8, 8, 24, 24);
    lbTippNr_ = new QLabel(this);
    lbTippNr_->setObjectName(QStringLiteral("LbTippNr"));
    lbTippNr_->setFont(Georgia(19));
    lbTippNr_->setStyleSheet(QStringLiteral("color: red;"));
    lbTippNr_->setGeometry(40, 9, TipSize.width() - 48, 24);
    textBox1_ = new QPlainTextEdit(this);
    textBox1_->setObjectName(QStringLiteral("TextBox1"));
    textBox1_->setReadOnly(true);
    textBox1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox1_->setGeometry(8, 40, 415, 225);
    // The same caption in both languages.
    btnOK_ = new QPushButton(QString::fromUtf8("Schließen"), this);
    btnOK_->setGeometry(158, 272, 113, 25);
    btnOK_->setDefault(true);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
}

void TMsgShowTip::ShowTip(int n, const QString& text, const QImage& bulb, Language language) {
    image1_->setPixmap(QPixmap::fromImage(bulb));
    const Bilingual title{"Tipp #%1:", "Hint #%1:"};
    lbTippNr_->setText(title.In(language).arg(n));
    textBox1_->setPlainText(text);
    // The focus may still be on the text box from the last showing; with it on the button, Return
    // and Space close the window.
    btnOK_->setFocus();
    CentreOver(*this, parentWidget());
    exec();
}

}  // namespace grubnik::shell
