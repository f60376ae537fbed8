// The show and hide animation of the message windows: 200 ms growing from the centre when shown;
// when hidden, fading out or shrinking to the centre. The frames are a pure function of the time
// gone by, and the animator reads a replaceable clock, so tests can drive it step by step.
#pragma once

#include <QDialog>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <cstdint>
#include <functional>

class QWidget;

namespace grubnik::shell {

inline constexpr std::int64_t AnimationMs = 200;

enum class AnimationKind { GrowFromCentre, FadeOut, ShrinkToCentre };

// What a window shows `elapsedMs` into an animation: the visible part of its `size` and its
// opacity. From AnimationMs on, the end state.
struct AnimationFrame {
    QRect Visible;
    double Opacity = 1.0;
    bool operator==(const AnimationFrame&) const = default;
};
[[nodiscard]] AnimationFrame FrameAt(AnimationKind kind, std::int64_t elapsedMs, QSize size);

// The platform can animate windows and the user's setting for tool-tip animation is on.
[[nodiscard]] bool WindowAnimationWanted();

class WindowAnimator final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, rising

    explicit WindowAnimator(QWidget& window);

    // Tests turn the animation on or off and drive the clock themselves.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetClock(Clock clock);

    // Starts an animation; `finished` runs once its end state is shown (at once when disabled).
    void Start(AnimationKind kind, std::function<void()> finished = {});
    // Shows the frame for the clock's time; ends the animation when its time is up.
    void Step();
    [[nodiscard]] bool Running() const { return running_; }

private:
    void Apply(const AnimationFrame& frame);
    void Finish();

    QWidget& window_;
    Clock clock_;
    QTimer timer_;
    bool enabled_;
    bool running_ = false;
    AnimationKind kind_ = AnimationKind::GrowFromCentre;
    std::int64_t start_ = 0;
    std::function<void()> finished_;
};

// A modal window that grows from its centre when shown and leaves with `hideKind` when closed.
// Closing waits for the hide animation; the modal loop returns after it.
class AnimatedDialog : public QDialog {
    Q_OBJECT
public:
    AnimatedDialog(QWidget* parent, Qt::WindowFlags flags, AnimationKind hideKind);

    [[nodiscard]] WindowAnimator& Animator() { return *animator_; }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    WindowAnimator* animator_;
    AnimationKind hideKind_;
    bool hiding_ = false;
};

}  // namespace grubnik::shell
