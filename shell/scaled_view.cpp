// Factor choice and the view that shows the page book at that factor. In a window the window's
// size decides the factor (so resizing by hand never cuts the pages off); in fullscreen the
// player's chosen factor holds, as far as the screen allows.
#include "shell/scaled_view.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace grubnik::shell {
namespace {

// Dark enough to frame the pages without competing with them.
const QColor BorderColour(18, 18, 22);

}  // namespace

int FitFactor(QSize page, QSize area, qreal dpr) {
    if (page.isEmpty() || dpr <= 0) return 1;
    // The pixels a factor needs are device pixels; the area is in logical ones.
    const qreal width = area.width() * dpr + 0.01;
    const qreal height = area.height() * dpr + 0.01;
    const int fit = static_cast<int>(
        std::min(std::floor(width / page.width()), std::floor(height / page.height())));
    return std::max(1, fit);
}

int ScaleFactor(QSize page, int requested, QSize screen, QSize window, qreal dpr) {
    const int room = std::min(FitFactor(page, screen, dpr), FitFactor(page, window, dpr));
    return requested <= 0 ? room : std::min(requested, room);
}

DisplayKey DisplayKeyOf(const QKeyEvent& key) {
    if (key.key() == Qt::Key_F11) return DisplayKey::ToggleFullscreen;
    if (!key.modifiers().testFlag(Qt::ControlModifier)) return DisplayKey::None;
    switch (key.key()) {
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            return DisplayKey::Larger;
        case Qt::Key_Minus:
            return DisplayKey::Smaller;
        default:
            return DisplayKey::None;
    }
}

TScaledView::TScaledView(QWidget* pageBook, QWidget& window)
    : QGraphicsView(&window), window_(window), pageBook_(pageBook), pageSize_(pageBook->size()) {
    setObjectName(QStringLiteral("ScaledView"));
    auto* scene = new QGraphicsScene(this);
    // The pages inherit font and palette from the scene instead of the window now.
    scene->setFont(window.font());
    scene->setPalette(window.palette());
    pageBook->setAutoFillBackground(true);
    scene->addWidget(pageBook);
    scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(pageSize_)));
    setScene(scene);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(BorderColour);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    // No smooth pixmap transform: enlarged pictures keep hard pixel edges.
    setRenderHints(QPainter::TextAntialiasing);
    pageBook->installEventFilter(this);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    setFocus();
}

qreal TScaledView::Dpr() const {
    return window_.devicePixelRatioF();
}

QSize TScaledView::ScreenSize() const {
    const QScreen* screen = window_.screen();
    if (screen == nullptr) return pageSize_;
    if (fullscreen_) return screen->geometry().size();
    // The window's frame takes room from the desktop too.
    const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
    return screen->availableGeometry().size() - frame;
}

int TScaledView::MaxFactor() const {
    return FitFactor(pageSize_, ScreenSize(), Dpr());
}

void TScaledView::UpdateFactor() {
    const qreal dpr = Dpr();
    factor_ =
        ScaleFactor(pageSize_, fullscreen_ ? requested_ : 0, ScreenSize(), viewport()->size(), dpr);
    const qreal scale = factor_ / dpr;
    setTransform(QTransform::fromScale(scale, scale));
    // Smaller than one page at factor 1 the window would cut the information panel off.
    const QSize least(static_cast<int>(std::ceil(pageSize_.width() / dpr)),
                      static_cast<int>(std::ceil(pageSize_.height() / dpr)));
    window_.setMinimumSize(least);
}

void TScaledView::ResizeWindowTo(int factor) {
    const qreal size = factor / Dpr();
    window_.resize(static_cast<int>(std::ceil(pageSize_.width() * size)),
                   static_cast<int>(std::ceil(pageSize_.height() * size)));
}

void TScaledView::SetFactor(int factor) {
    const int next = std::clamp(factor, 1, MaxFactor());
    if (fullscreen_) {
        requested_ = next;
        UpdateFactor();
        return;
    }
    factor_ = next;
    const qreal scale = factor_ / Dpr();
    setTransform(QTransform::fromScale(scale, scale));
    ResizeWindowTo(next);
}

void TScaledView::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    // Fullscreen starts as large as the screen allows; leaving it brings the window back.
    if (on) requested_ = 0;
    const Qt::WindowStates state = window_.windowState();
    window_.setWindowState(on ? state | Qt::WindowFullScreen : state & ~Qt::WindowFullScreen);
    UpdateFactor();
}

void TScaledView::Apply(data::DisplayOptions options) {
    if (!options.Fullscreen) {
        SetFullscreen(false);
        SetFactor(options.Factor <= 0 ? MaxFactor() : options.Factor);
        return;
    }
    // The window size to come back to when fullscreen ends.
    if (!fullscreen_) SetFactor(options.Factor <= 0 ? MaxFactor() : options.Factor);
    SetFullscreen(true);
    requested_ = options.Factor;
    UpdateFactor();
}

bool TScaledView::HandleDisplayKey(const QKeyEvent& key) {
    const DisplayKey action = DisplayKeyOf(key);
    if (action == DisplayKey::None) return false;
    if (key.isAutoRepeat()) return true;
    switch (action) {
        case DisplayKey::ToggleFullscreen:
            SetFullscreen(!fullscreen_);
            break;
        case DisplayKey::Larger:
            SetFactor(factor_ + 1);
            break;
        case DisplayKey::Smaller:
            SetFactor(factor_ - 1);
            break;
        case DisplayKey::None:
            break;
    }
    emit DisplayChanged();
    return true;
}

void TScaledView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    UpdateFactor();
}

bool TScaledView::eventFilter(QObject* watched, QEvent* event) {
    // A key no control of the pages wants ends at the page book, the top of the embedded
    // widgets; the window handles it as it did before the pages were embedded.
    const QEvent::Type type = event->type();
    if (watched == pageBook_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        QCoreApplication::sendEvent(&window_, event);
        return true;
    }
    return QGraphicsView::eventFilter(watched, event);
}

}  // namespace grubnik::shell
