// The gesture sheet's input: at least five points, set-up needs the same pattern twice, verify
// accepts the stored digest and an entry of the earlier form.
#include "user_module/src/presentation/widget/pavu_gesture_point_bottom_sheet.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/pattern_lock/pattern_lock.h"
#include "tests/support/event_wait.h"
#include "user_module/src/application/login_manager/login_manager_bloc.h"
#include "user_module/test/quick_login_fixture.h"

#include <QCoreApplication>
#include <QLabel>

namespace user_module::testing {
namespace {

// Gives an empty text when no toast shows or when the toast is no label, so a comparison fails
// instead of reading through null.
QString gestureToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Hands finished patterns straight to onInputComplete(), without a pad or a window, and records
// what the sheet closes with.
class GestureSheetTest : public ::testing::Test {
protected:
    // The tests compare titles and toasts with the English texts, so these have to be loaded
    // before the first sheet is made.
    static void SetUpTestSuite() { loadQuickLoginTexts(); }
    // A toast left over would be read by gestureToastText() in the next test. Deleting null does
    // nothing.
    void TearDown() override { delete core_module::detail::currentToast(); }

    // Without an expected pattern the sheet in verify mode has nothing to compare an entry with.
    std::unique_ptr<PavuGesturePointBottomSheet> makeSheet(bool isSetting,
                                                           std::optional<QString> expected = {}) {
        return std::make_unique<PavuGesturePointBottomSheet>(PavuGesturePointBottomSheet::Options{
            .isSetting = isSetting, .expectedPattern = std::move(expected), .close = [this](QString text) {
                // Every call is kept, so a sheet that did not close leaves an empty list and one
                // that closed twice leaves two entries.
                closedWith.push_back(text);
            }});
    }
    std::vector<QString> closedWith;
};

TEST_F(GestureSheetTest, FourPointsAreRefusedAndFiveAcceptedInBothModes) {
    for (bool isSetting : {true, false}) {
        SCOPED_TRACE(isSetting ? "set-up" : "verify");
        closedWith.clear();
        auto sheet = makeSheet(isSetting);
        // One point short of the least number. The entry is not kept either, so the five points
        // that follow count as the first entry and not as a repetition.
        sheet->onInputComplete({0, 1, 2, 5});
        EXPECT_EQ(gestureToastText(), QStringLiteral("Connect at least five points"));
        EXPECT_EQ(sheet->firstPattern(), std::nullopt);
        EXPECT_TRUE(closedWith.empty());
        sheet->onInputComplete({0, 1, 2, 5, 8});
        if (isSetting) {
            // The numbers of the points are joined in drawing order without a separator: 0, 1, 2,
            // 5, 8 become 01258.
            EXPECT_EQ(sheet->firstPattern(), QStringLiteral("01258"));
            EXPECT_EQ(sheet->title(), QStringLiteral("Enter the gesture again"));
        } else {
            EXPECT_EQ(closedWith,
                      std::vector<QString>{QStringLiteral("01258")});  // nothing to verify against
        }
    }
}

TEST_F(GestureSheetTest, SetUpNeedsTheSamePatternTwiceAndKeepsTheFirstAfterAMismatch) {
    auto sheet = makeSheet(true);
    EXPECT_EQ(sheet->title(), QStringLiteral("Gesture Point"));
    sheet->onInputComplete({6, 3, 0, 1, 2});
    // Long enough, but with a sixth point after the same five: a common beginning is no match.
    sheet->onInputComplete({6, 3, 0, 1, 2, 5});
    EXPECT_EQ(gestureToastText(), QStringLiteral("The password entered twice is inconsistent"));
    EXPECT_TRUE(closedWith.empty());
    // The first entry survives the mismatch, so repeating 63012 once is enough and the user need
    // not start over.
    EXPECT_EQ(sheet->firstPattern(), QStringLiteral("63012"));
    sheet->onInputComplete({6, 3, 0, 1, 2});
    // Set-up closes once and hands over the plain pattern; the sheet itself makes no digest of it.
    EXPECT_EQ(closedWith, std::vector<QString>{QStringLiteral("63012")});
}

TEST_F(GestureSheetTest, VerifyAcceptsTheDigestAndThePatternOfAnEarlierEntry) {
    const QString pattern = QStringLiteral("04852");
    struct Case {
        const char* name;
        QString stored;
    };
    const Case cases[] = {
        {"the digest", LocalAuthHelper::patternDigest(pattern)},
        {"the earlier form", pattern},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closedWith.clear();
        auto sheet = makeSheet(false, c.stored);
        // Differs from 04852 in the last point only and has five points, so it is refused for its
        // content and not for its length.
        sheet->onInputComplete({0, 4, 8, 5, 3});  // another pattern
        EXPECT_EQ(gestureToastText(), QStringLiteral("Authentication Failed"));
        EXPECT_TRUE(closedWith.empty());
        sheet->onInputComplete({0, 4, 8, 5, 2});
        // In the digest case this is the digest and not the 04852 that was drawn.
        EXPECT_EQ(closedWith, std::vector<QString>{c.stored});  // closed with what was stored
    }
}

// What was queued so far has run, and closed dialogs are deleted.
void settleGestureDrawing() {
    // The order matters: queued events can call deleteLater(), and the next line then delivers
    // those deletions, which Qt may hold back while no event loop runs.
    pavu_test::drainPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Draws through the centres of the dots at the pad's present size, so it works for any layout. The
// pad reports the pattern only when dragEnd() closes the stroke.
void drawGesture(core_module::PatternLock& lock, const QList<int>& points) {
    for (int point : points) lock.dragUpdate(lock.dotCenter(point, lock.size()));
    lock.dragEnd();
}

// The login manager's own sheet, drawn on its pattern pad: the binding keeps the digest.
class GestureSheetOnThePadTest : public QuickLoginFixture {
protected:
    void SetUp() override {
        QuickLoginFixture::SetUp();
        window.resize(480, 800);
        window.show();
        // The window becomes the host of what the navigator opens, which is why the test can find
        // the sheet among the window's children.
        router->setHost(&window);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("LoginManagerRoute")));
        // The bloc is given only the helper, so the navigator for the sheet has to be found
        // through DI.
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        // DI outlives the test; without this the next test would meet a navigator whose window is
        // gone.
        core_module::DI::unregister<core_module::AppNavigator>();
        delete core_module::detail::currentToast();
        QuickLoginFixture::TearDown();
    }

    // Declared before the router and the navigator and so destroyed after them, as the router
    // holds a pointer to it.
    QWidget window;
    std::shared_ptr<core_module::StackRouter> router =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator =
        std::make_shared<core_module::AppNavigator>(router);
};

TEST_F(GestureSheetOnThePadTest, TheSameDrawingTwiceBindsTheUserWithTheDigest) {
    LoginManagerBloc bloc(LoginManagerBloc::Options{.helper = &helper});
    settleGestureDrawing();
    bloc.add(LoginManagerGesturePointToggleEvent{});
    settleGestureDrawing();
    auto* sheet = window.findChild<PavuGesturePointBottomSheet*>();
    ASSERT_TRUE(sheet);
    auto* lock = sheet->patternLock();
    // Leaves no first pattern behind, so the two drawings that follow are the first entry and its
    // repetition.
    drawGesture(*lock, {0, 1, 2, 5});  // too short
    drawGesture(*lock, {0, 1, 2, 5, 8});
    EXPECT_EQ(sheet->title(), QStringLiteral("Enter the gesture again"));
    drawGesture(*lock, {0, 1, 2, 5, 8});
    settleGestureDrawing();
    EXPECT_TRUE(bloc.state().gesturePoint);
    EXPECT_EQ(pavu_test::await(helper.gesturePointUserId()), 8);
    EXPECT_EQ(pavu_test::await(helper.gesturePointAccount()),
              LocalAuthHelper::patternDigest(QStringLiteral("01258")));
    // The quotes limit the search to a whole stored value, so the same five digits inside the
    // digest would not count.
    EXPECT_FALSE(prefsFile().contains("\"01258\""));
    bloc.close();
}

}  // namespace
}  // namespace user_module::testing
