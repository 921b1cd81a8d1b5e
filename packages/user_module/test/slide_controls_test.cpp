// The two slide controls of the emergency switch: where a release leads, the label and the knob
// for each status, and a failure putting the knob back.
#include "user_module/src/presentation/account/slide_open_view.h"
#include "user_module/src/presentation/account/slide_shut_down_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "tests/support/await_task.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace user_module::testing {
namespace {

// Drives two mirrored sliders without running an event loop: a test moves a knob with dragBy,
// releases it with endDrag and jumps the running animation to its end through finishReset. The
// shutdown knob rests at 8 and travels to 222, the recovery knob rests at 220 and travels down to
// 8. SetUp loads the English strings first, because the label checks compare whole texts.
class SlideControlsTest : public ::testing::Test {
public:
    void SetUp() override { pavu_test::await(core_module::S::load(core_module::intl::Locale("en"))); }
    static AccountLoginState withStatus(std::optional<core_module::DataLoadingStatus> status) {
        return AccountLoginState{}.copyWith({.pageStatus = status});
    }
    // Runs the reset animation to its end at once.
    static void finishReset(SlideViewBase& view) {
        // Reaching the end time finishes the animation, and the recovery slider has called back by
        // then. A knob with no running animation is left alone.
        if (view.resetAnimation()->state() == QAbstractAnimation::Running)
            view.resetAnimation()->setCurrentTime(SlideViewBase::kResetMs);
    }
};

TEST_F(SlideControlsTest, ReleasingTheShutdownKnobOnEachSideOfItsThreshold) {
    // The threshold lies between 43 and 44: 8 + 35 = 43 falls back to 8, while 8 + 36 = 44 goes on
    // to 222 and calls back. The last two rows overshoot and are held at 0 and 222.
    const struct {
        double dragBy;
        double endsAt;
        bool sends;
    } cases[] = {{35, 8, false}, {36, 222, true}, {-20, 8, false}, {500, 222, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragBy);
        int slides = 0;
        SlideShutDownView view([&] { ++slides; });
        EXPECT_EQ(view.position(), 8);
        view.dragBy(c.dragBy);
        EXPECT_EQ(view.position(), std::clamp(8 + c.dragBy, 0.0, 222.0));
        view.endDrag();
        if (!c.sends) {
            // The literal 300 matters to finishReset as well: its jump to kResetMs ends the
            // animation only if the duration is no longer than that.
            EXPECT_EQ(view.resetAnimation()->state(), QAbstractAnimation::Running);
            EXPECT_EQ(view.resetAnimation()->duration(), 300);
        }
        finishReset(view);
        EXPECT_EQ(view.position(), c.endsAt);
        EXPECT_EQ(slides, c.sends ? 1 : 0);
    }
}

TEST_F(SlideControlsTest, ReleasingTheRecoveryKnobOnEachSideOfItsThreshold) {
    // 220 - 46 = 174 goes back, to 222 rather than to the 220 it started from; 220 - 47 = 173 goes
    // on to 8 and calls back.
    const struct {
        double dragBy;
        double endsAt;
        bool sends;
    } cases[] = {{-46, 222, false}, {-47, 8, true}, {-300, 8, true}, {2, 222, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dragBy);
        int slides = 0;
        SlideOpenView view([&] { ++slides; });
        EXPECT_EQ(view.position(), 220);
        view.dragBy(c.dragBy);
        view.endDrag();
        EXPECT_EQ(slides, 0);  // not before the knob arrived
        finishReset(view);
        EXPECT_EQ(view.position(), c.endsAt);
        EXPECT_EQ(slides, c.sends ? 1 : 0);
    }
}

TEST_F(SlideControlsTest, TheLabelFollowsTheKnob) {
    int slides = 0;
    SlideShutDownView shutDown([&] { ++slides; });
    SlideOpenView open([&] { ++slides; });
    EXPECT_EQ(shutDown.label(), QStringLiteral("Slide to Shutdown >>"));
    EXPECT_EQ(open.label(), QStringLiteral("<< Slide to Recover"));
    shutDown.dragBy(10);
    open.dragBy(-10);
    EXPECT_EQ(shutDown.label(), QStringLiteral("Shut down system..."));
    EXPECT_EQ(open.label(), QStringLiteral("Recovering system..."));
    // 18 + 300 is held at 222, and the completed text is expected there while the knob is still
    // being dragged, before a release.
    shutDown.dragBy(300);
    EXPECT_EQ(shutDown.label(), QStringLiteral("Emergency Shutdown \nCompleted"));
    open.dragBy(-300);
    EXPECT_EQ(open.label(), QStringLiteral("Recovering system..."));  // 0: not yet at 8
    open.endDrag();
    finishReset(open);
    EXPECT_EQ(open.label(), QStringLiteral("System has been \nsuccessfully restored"));
}

TEST_F(SlideControlsTest, TheKnobShowsTheStatusAndAFailureReturnsIt) {
    SlideShutDownView shutDown([] {});
    SlideOpenView open([] {});
    // The rows run in order on the same two views, so the last one also checks that a missing
    // status after success brings back the idle knob.
    const struct {
        std::optional<core_module::DataLoadingStatus> status;
        const char* knob;
    } cases[] = {{core_module::DataLoadingStatus::initial, "idle"},
                 {core_module::DataLoadingStatus::loading, "loading"},
                 {core_module::DataLoadingStatus::success, "success"},
                 {std::nullopt, "idle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knob);
        shutDown.setState(withStatus(c.status));
        open.setState(withStatus(c.status));
        EXPECT_EQ(shutDown.knobContent(), QString::fromLatin1(c.knob));
        EXPECT_EQ(open.knobContent(), QString::fromLatin1(c.knob));
    }
    // Both knobs go to their far ends first, so that the return can be seen. No finishReset
    // follows the failure, since the knobs must be back at once, the recovery knob at 220 and not
    // 222.
    shutDown.dragBy(300);
    shutDown.endDrag();
    open.dragBy(-300);
    open.endDrag();
    finishReset(open);
    shutDown.setState(withStatus(core_module::DataLoadingStatus::failure));
    open.setState(withStatus(core_module::DataLoadingStatus::failure));
    EXPECT_EQ(shutDown.position(), 8);
    EXPECT_EQ(shutDown.status(), core_module::DataLoadingStatus::initial);
    EXPECT_EQ(shutDown.knobContent(), QStringLiteral("idle"));
    EXPECT_EQ(open.position(), 220);
    EXPECT_EQ(open.label(), QStringLiteral("<< Slide to Recover"));
}

TEST_F(SlideControlsTest, TheMouseDragsTheKnob) {
    int slides = 0;
    SlideShutDownView view([&] { ++slides; });
    view.show();
    const QPoint knob = view.knob()->geometry().center();
    QTest::mousePress(&view, Qt::LeftButton, {}, knob);
    // Built by hand so that the left button counts as held during the move. 8 + 100 = 108 is past
    // the threshold, so the release completes the slide without an animation step.
    QMouseEvent move(QEvent::MouseMove, QPointF(knob + QPoint(100, 0)),
                     view.mapToGlobal(QPointF(knob + QPoint(100, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.position(), 108);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, knob + QPoint(100, 0));
    EXPECT_EQ(view.position(), 222);
    EXPECT_EQ(slides, 1);
}

}  // namespace
}  // namespace user_module::testing
