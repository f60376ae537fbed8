// The mask darkens what it covers to 200/255 black.
#include "shell/fade_mask.h"

#include <QEvent>
#include <QPainter>

namespace grubnik::shell {
namespace {
constexpr int MaskOpacity = 200;
}  // namespace

TFrmFadeMask::TFrmFadeMask(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FadeMask"));
    hide();
}

void TFrmFadeMask::CoverControl(QWidget& control) {
    if (covered_ != &control) {
        if (covered_ != nullptr) covered_->removeEventFilter(this);
        covered_ = &control;
        setParent(&control);
        control.installEventFilter(this);
    }
    setGeometry(control.rect());
}

void TFrmFadeMask::ShowMaskOver(QWidget& control) {
    CoverControl(control);
    raise();
    show();
}

void TFrmFadeMask::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, MaskOpacity));
}

bool TFrmFadeMask::eventFilter(QObject* watched, QEvent* event) {
    if (watched == covered_ && event->type() == QEvent::Resize) CoverControl(*covered_);
    return QWidget::eventFilter(watched, event);
}

}  // namespace grubnik::shell
