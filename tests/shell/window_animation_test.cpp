// The message windows' animation: its frames over time, and a window driven by a fake clock from
// showing to its end state and through hiding.
#include "shell/window_animation.h"

#include <gtest/gtest.h>

#include <QRegion>

#include "shell/message_windows.h"
#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

// FrameAt is checked without a window: kind, elapsed time and size alone give the visible
// rectangle and the opacity.
TEST(WindowAnimationFrames, GrowShrinkAndFadeOverTwoHundredMilliseconds) {
    const QSize size(400, 300);
    const QRect whole(0, 0, 400, 300);
    struct Case {
        AnimationKind Kind;
        std::int64_t Ms;
        AnimationFrame Frame;
    };
    // Growing for 100 of 200 ms shows half of each side, 200 x 150, with 100 and 75 left over at
    // the left and top. Shrinking for 150 ms leaves a quarter, 100 x 75; the top is (300 - 75) / 2
    // = 112.5, cut to 112. Fading for 50 ms gives 1 - 50 / 200 = 0.75. A time past the end, such
    // as 500, keeps the end state.
    const Case cases[] = {
        {AnimationKind::GrowFromCentre, 0, {QRect(200, 150, 0, 0), 1.0}},
        {AnimationKind::GrowFromCentre, 100, {QRect(100, 75, 200, 150), 1.0}},
        {AnimationKind::GrowFromCentre, 200, {whole, 1.0}},
        {AnimationKind::GrowFromCentre, 500, {whole, 1.0}},
        {AnimationKind::ShrinkToCentre, 0, {whole, 1.0}},
        {AnimationKind::ShrinkToCentre, 150, {QRect(150, 112, 100, 75), 1.0}},
        {AnimationKind::ShrinkToCentre, 200, {QRect(200, 150, 0, 0), 1.0}},
        {AnimationKind::FadeOut, 0, {whole, 1.0}},
        {AnimationKind::FadeOut, 50, {whole, 0.75}},
        {AnimationKind::FadeOut, 200, {whole, 0.0}},
    };
    for (const Case& c : cases) {
        const AnimationFrame frame = FrameAt(c.Kind, c.Ms, size);
        EXPECT_EQ(frame.Visible, c.Frame.Visible) << static_cast<int>(c.Kind) << " " << c.Ms;
        EXPECT_DOUBLE_EQ(frame.Opacity, c.Frame.Opacity) << static_cast<int>(c.Kind) << " " << c.Ms;
    }
}

// Both message windows run on one hand-driven clock, so the tests do not depend on how fast the
// machine is.
class MessageWindowAnimationTest : public ::testing::Test {
protected:
    MessageWindowAnimationTest() {
        for (WindowAnimator* animator : {&question.Animator(), &tip.Animator()}) {
            // Switched on explicitly, so that the tests do not rest on the animator's initial
            // setting.
            animator->SetEnabled(true);
            animator->SetClock([this] { return now; });
        }
    }
    // Time moves only here, and the step that follows brings the window to the new moment.
    void Advance(WindowAnimator& animator, std::int64_t ms) {
        now += ms;
        animator.Step();
    }

    QApplication& app_ = test::App();  // before any widget member
    std::int64_t now = 1000;
    TMsgFrageZchn question{nullptr};
    TMsgShowTip tip{nullptr};
};

TEST_F(MessageWindowAnimationTest, ShowingGrowsFromTheCentreToTheWholeWindow) {
    WindowAnimator& animator = question.Animator();
    question.show();
    EXPECT_TRUE(animator.Running());
    Advance(animator, 100);
    const QRect half = question.mask().boundingRect();
    EXPECT_EQ(half.center(), question.rect().center());
    // An odd width has no exact half, hence the tolerance of one pixel.
    EXPECT_NEAR(half.width(), question.width() / 2, 1);
    Advance(animator, 100);
    EXPECT_FALSE(animator.Running());
    EXPECT_TRUE(question.mask().isEmpty());  // no mask: the whole window
    EXPECT_TRUE(question.isVisible());
}

TEST_F(MessageWindowAnimationTest, ClosingWaitsForTheHideAnimation) {
    // The two windows have different types, so the list names their common base.
    for (AnimatedDialog* window : std::initializer_list<AnimatedDialog*>{&question, &tip}) {
        WindowAnimator& animator = window->Animator();
        window->show();
        // 250 ms is past the 200 ms of showing, so closing starts from the end state.
        Advance(animator, 250);
        window->accept();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(animator.Running());
        window->reject();  // a second close while hiding changes nothing
        // One millisecond short of the end the window must still be there; the next step completes
        // the 200 ms and hides it.
        Advance(animator, 199);
        EXPECT_TRUE(window->isVisible());
        Advance(animator, 1);
        EXPECT_FALSE(animator.Running());
        EXPECT_FALSE(window->isVisible());
        // The reject() during hiding must not replace the first answer.
        EXPECT_EQ(window->result(), QDialog::Accepted);
        // Mask and opacity are back to normal, so the same window can be shown again whole.
        EXPECT_TRUE(window->mask().isEmpty());
        EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
    }
}

TEST_F(MessageWindowAnimationTest, WithoutAnimationTheWindowComesAndGoesAtOnce) {
    WindowAnimator& animator = tip.Animator();
    animator.SetEnabled(false);
    tip.show();
    // No step is made in this test: showing and hiding must be complete as soon as the calls
    // return.
    EXPECT_FALSE(animator.Running());
    EXPECT_TRUE(tip.mask().isEmpty());
    tip.accept();
    EXPECT_FALSE(tip.isVisible());
}

}  // namespace
}  // namespace grubnik::shell
