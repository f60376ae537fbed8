// Frames and timing of the message windows' animation. Growing and shrinking reveal the window
// through a mask centred on it, so its controls keep their size and place throughout.
#include "shell/window_animation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

namespace grubnik::shell {
namespace {

constexpr int FrameIntervalMs = 10;

QRect CentredPart(QSize size, double fraction) {
    const int width = static_cast<int>(size.width() * fraction + 0.5);
    const int height = static_cast<int>(size.height() * fraction + 0.5);
    return {(size.width() - width) / 2, (size.height() - height) / 2, width, height};
}

}  // namespace

AnimationFrame FrameAt(AnimationKind kind, std::int64_t elapsedMs, QSize size) {
    const double done =
        std::clamp(static_cast<double>(elapsedMs) / static_cast<double>(AnimationMs), 0.0, 1.0);
    switch (kind) {
        case AnimationKind::GrowFromCentre:
            return {CentredPart(size, done), 1.0};
        case AnimationKind::ShrinkToCentre:
            return {CentredPart(size, 1.0 - done), 1.0};
        case AnimationKind::FadeOut:
            return {QRect(QPoint(0, 0), size), 1.0 - done};
    }
    return {QRect(QPoint(0, 0), size), 1.0};
}

bool WindowAnimationWanted() {
    // Platforms without real windows cannot mask or fade them.
    const QString platform = QGuiApplication::platformName();
    const bool platformAnimates = platform != u"offscreen" && platform != u"minimal";
    return platformAnimates && QApplication::isEffectEnabled(Qt::UI_AnimateTooltip);
}

WindowAnimator::WindowAnimator(QWidget& window)
    : QObject(&window), window_(window), enabled_(WindowAnimationWanted()) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    clock_ = [clock] { return clock->elapsed(); };
    timer_.setInterval(FrameIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &WindowAnimator::Step);
}

void WindowAnimator::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

void WindowAnimator::Start(AnimationKind kind, std::function<void()> finished) {
    kind_ = kind;
    finished_ = std::move(finished);
    start_ = clock_();
    running_ = true;
    if (!enabled_) {
        Finish();
        return;
    }
    Apply(FrameAt(kind_, 0, window_.size()));
    timer_.start();
}

void WindowAnimator::Step() {
    if (!running_) return;
    const std::int64_t elapsed = clock_() - start_;
    if (elapsed >= AnimationMs) {
        Finish();
        return;
    }
    Apply(FrameAt(kind_, elapsed, window_.size()));
}

void WindowAnimator::Apply(const AnimationFrame& frame) {
    // An empty mask would show the whole window; one pixel stands for "nothing yet".
    const QRect visible =
        frame.Visible.isEmpty() ? QRect(window_.rect().center(), QSize(1, 1)) : frame.Visible;
    window_.setMask(QRegion(visible));
    window_.setWindowOpacity(frame.Opacity);
}

void WindowAnimator::Finish() {
    timer_.stop();
    running_ = false;
    auto finished = std::exchange(finished_, {});
    // A hidden window goes first, so that its whole picture never flashes up at the end.
    const bool hiding = kind_ != AnimationKind::GrowFromCentre;
    if (hiding && finished) finished();
    // The end state of every kind: a whole, opaque window, ready for its next showing.
    window_.clearMask();
    window_.setWindowOpacity(1.0);
    if (!hiding && finished) finished();
}

AnimatedDialog::AnimatedDialog(QWidget* parent, Qt::WindowFlags flags, AnimationKind hideKind)
    : QDialog(parent, flags), animator_(new WindowAnimator(*this)), hideKind_(hideKind) {}

void AnimatedDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    hiding_ = false;
    animator_->Start(AnimationKind::GrowFromCentre);
}

void AnimatedDialog::done(int result) {
    if (hiding_) return;  // already on its way out
    if (!animator_->Enabled() || !isVisible()) {
        QDialog::done(result);
        return;
    }
    hiding_ = true;
    animator_->Start(hideKind_, [this, result] { QDialog::done(result); });
}

}  // namespace grubnik::shell
