// The password-recovery pages offscreen against tools/devserver: the masked address, the e-mail
// view's messages and its captcha dialog, the code view's countdown on a hand-moved clock, the
// eyes of the password view, the success view closing every recovery page and the desk card.
#include "user_module/src/presentation/screen/forgot_password/forgot_password_page.h"
#include "user_module/src/presentation/screen/forgot_password/forgot_password_views.h"

#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/primary_button.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "tests/support/design_system_audit.h"
#include "user_module/src/application/forgot_password/forgot_password_bloc.h"
#include "user_module/src/presentation/dialog/verification_code_captcha_dialog.h"
#include "user_module/src/presentation/widget/pin_code_field.h"
#include "user_module/test/devserver_screen_fixture.h"
#include "zu_devora_zar/src/async_button.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace user_module {
namespace {

using testing::screenSettle;

// A local part has to be longer than two characters before it is masked, as a mask between two
// characters would hide nothing.
TEST(ForgotPasswordMaskEmailTest, ShowsTheFirstAndLastCharacterOfALocalPartLongerThanTwo) {
    struct Case {
        const char* email;
        const char* shown;
    };
    // The mask keeps the length of the local part: abc has one inner character and gets one star,
    // abcdefgh has six and gets six. Short local parts, a text without an @, a domain without a
    // dot and an address with a leading space come back unchanged.
    const Case cases[] = {
        {"", ""},
        {"a@shop.example", "a@shop.example"},
        {"ab@shop.example", "ab@shop.example"},
        {"abc@shop.example", "a*c@shop.example"},
        {"abcdefgh@shop.example", "a******h@shop.example"},
        {"not-an-address", "not-an-address"},
        {"ana@shop", "ana@shop"},
        {" ana@shop.example", " ana@shop.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        EXPECT_EQ(forgotPasswordMaskEmail(QString::fromUtf8(c.email)), QString::fromUtf8(c.shown));
    }
}

TEST(PinCodeFieldTest, KeepsSixDigitsOnlyAndFadesNewOnesIn) {
    PinCodeField field;
    // The letter and the space are dropped and the digits keep their order, so "1a2 3" leaves 123.
    field.insert(QStringLiteral("1a2 3"));
    EXPECT_EQ(field.text(), "123");
    // Read straight after the insert, before an event loop can carry the fade of the third digit
    // to its end.
    EXPECT_LT(field.opacityAt(2), 1.0);
    // Three places are free, so 456 goes in and 789 is dropped; an insert that is too long is cut,
    // not refused.
    field.insert(QStringLiteral("456789"));
    EXPECT_EQ(field.text(), "123456");
    field.backspace();
    EXPECT_EQ(field.text(), "12345");
    // setText() replaces the five digits still there and filters in the same way: without the
    // dashes the text is 98765432, which is cut after six digits.
    field.setText(QStringLiteral("98-76-54-32"));
    EXPECT_EQ(field.text(), "987654");
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_EQ(field.text(), "987654");
    // The fade needs time, so the last place is polled in a running event loop until it is fully
    // opaque.
    EXPECT_TRUE(waitInNestedLoop([&] { return field.opacityAt(5) == 1.0; }));
}

// Each test works on two things: the route stack, where closing a page shows as a smaller size,
// and a page widget that open() builds in the window. The widget does not go away with its route,
// so a test can still use it after a pop.
class ForgotPasswordPageTest : public testing::DevServerWindowFixture {
protected:
    void SetUp() override {
        // An ASSERT in the base set-up leaves only that function; this macro stops here too, so no
        // window is shown on a set-up that failed.
        ASSERT_NO_FATAL_FAILURE(DevServerWindowFixture::SetUp());
        // LoginRoute is the bottom of the stack and counts in every size the tests compare: one
        // open recovery page means 2.
        showWindow({900, 800}, QStringLiteral("LoginRoute"));
    }
    void TearDown() override {
        // The routes go first and what they queued settles before the page is deleted. The page
        // goes before the base is torn down, and when a test never got as far as open(), page is
        // null and the delete does nothing.
        popToFirstRoute();
        screenSettle();
        delete page;
        DevServerWindowFixture::TearDown();
    }

    // Pushes a route for the step and shows a page for the same step, then waits for its view and
    // its first requests. Every call adds one route to the stack.
    void open(ForgotPasswordStep step) {
        (void)navigator->push(forgotPasswordRoute(step));
        // The step is moved only here, after the route was made from it; the other way round the
        // route would get a moved-from step. The hand-moved clock goes in with it.
        page = new ForgotPasswordPage({.step = std::move(step), .clock = clock}, &window);
        page->resize(900, 800);
        page->show();
        // The view need not exist when show() returns, and view() reads the same pointer, so the
        // wait has to come before a test asks for it.
        ASSERT_TRUE(waitInNestedLoop([this] { return page->content()->view() != nullptr; }));
        settleRequests();  // the password step's policy has arrived
    }
    template <class View>
    View* view() const {
        // Gives null when the page shows a view of another class, so the null checks in the tests
        // also prove that the step led to the right view.
        return qobject_cast<View*>(page->content()->view());
    }

    // Shared with the page, so a test that calls advance() moves the time the page sees.
    std::shared_ptr<testing::ManualTickerClock> clock = std::make_shared<testing::ManualTickerClock>();
    // A child of the window, but deleted earlier by TearDown() or by the loop that goes through
    // the views.
    ForgotPasswordPage* page = nullptr;
    // the links' guard against repeated taps runs on this clock
    std::chrono::milliseconds tapClock{1000};
    // Reads tapClock at each call, so adding to tapClock also moves the time for a detector that
    // already holds this function.
    zu_devora_zar::SingleGestureDetector::Clock tapTime = [this] { return tapClock; };
};

TEST_F(ForgotPasswordPageTest, TheEmailViewShowsTheFullAddressItsMessagesAndTheCaptcha) {
    open(ForgotPasswordEmailStep{QStringLiteral("ana@shop.example")});
    EXPECT_EQ(page->deskCard()->width(), ForgotPasswordPage::kDeskCardWidth);
    auto* email = view<ForgotPasswordInputEmailView>();
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->emailField()->text(), "ana@shop.example");
    // The address from the step is already in the field, and no message shows before the user
    // types.
    EXPECT_FALSE(email->messageLabel()->isVisible());

    // With everything selected the keys replace the address; otherwise they would be added to it
    // and the text would not be the half address this step needs.
    email->emailField()->selectAll();
    QTest::keyClicks(email->emailField(), QStringLiteral("ana@"));
    ASSERT_TRUE(waitInNestedLoop([&] { return email->messageLabel()->isVisible(); }));
    EXPECT_FALSE(email->messageLabel()->text().isEmpty());
    QTest::keyClicks(email->emailField(), QStringLiteral("shop.example"));
    ASSERT_TRUE(waitInNestedLoop([&] { return !email->messageLabel()->isVisible(); }));

    // the button stays busy while the captcha dialog is open; Cancel ends both
    QTest::mouseClick(email->sendButton(), Qt::LeftButton, {}, QPoint(4, 4));
    // The click only starts the way to the dialog, so the window is searched until the dialog is
    // there.
    ASSERT_TRUE(
        waitInNestedLoop([this] { return window.findChild<VerificationCodeCaptchaDialog*>() != nullptr; }));
    EXPECT_TRUE(email->sendButton()->isLoading());
    auto* captcha = window.findChild<VerificationCodeCaptchaDialog*>();
    EXPECT_TRUE(captcha->cancelButton()->tap());
    // The busy state has to end with the dialog, or the user could not ask for a code again.
    ASSERT_TRUE(waitInNestedLoop([&] { return !email->sendButton()->isLoading(); }));
    EXPECT_EQ(root->stack().size(), 2u);  // no code page was opened
}

TEST_F(ForgotPasswordPageTest, TheCodeViewCountsDownAndOffersTheResendWhenTheCountEnds) {
    open(ForgotPasswordCodeStep{QStringLiteral("abcdefgh@shop.example"), 91001});
    auto* code = view<ForgotPasswordInputCodeView>();
    ASSERT_NE(code, nullptr);
    // This view masks the address by the rule of forgotPasswordMaskEmail(), while the e-mail view
    // shows it in full.
    EXPECT_EQ(code->maskedEmailLabel()->text(), "a******h@shop.example");
    // Sixty ticks run the count out: one leaves 59s, 58 more leave 1s, and the last takes the
    // number away instead of showing 0s.
    clock->advance(1);
    ASSERT_TRUE(waitInNestedLoop([&] { return code->resendText()->text() == "Resend Code (59s)"; }));
    // The link is disabled while the count runs and enabled once the number is gone.
    EXPECT_FALSE(code->resendLink()->isEnabled());
    clock->advance(58);
    ASSERT_TRUE(waitInNestedLoop([&] { return code->resendText()->text() == "Resend Code (1s)"; }));
    clock->advance(1);
    ASSERT_TRUE(waitInNestedLoop([&] { return code->resendText()->text() == "Resend Code"; }));
    EXPECT_TRUE(code->resendLink()->isEnabled());
    // The top byte of the value is the alpha, so FF means an opaque colour. The label is blue
    // while the link can be used.
    EXPECT_EQ(code->resendText()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF338AFF));

    // a successful resend brings the grey count back
    EXPECT_TRUE(code->resendLink()->tap());
    // The open bracket alone tells a running count from the plain "Resend Code", whatever number
    // the new count shows.
    ASSERT_TRUE(waitInNestedLoop([&] { return code->resendText()->text().startsWith("Resend Code ("); }));
    EXPECT_EQ(code->resendText()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF98A2B3));

    // the code field takes digits only; Go Back closes this page alone
    code->codeField()->setFocus();
    QTest::keyClicks(code->codeField(), QStringLiteral("12a3"));
    EXPECT_EQ(code->codeField()->text(), "123");
    (void)navigator->push(forgotPasswordRoute(ForgotPasswordCodeStep{}));
    // LoginRoute, the page from open() and the extra code page make three. With two recovery pages
    // on the stack, a Go Back that closed the whole recovery would leave 1 and not 2.
    ASSERT_EQ(root->stack().size(), 3u);
    EXPECT_TRUE(code->goBackLink()->tap());
    ASSERT_TRUE(waitInNestedLoop([&] { return root->stack().size() == 2u; }));
}

TEST_F(ForgotPasswordPageTest, EachEyeChangesOnlyItsOwnFieldAndTheMessagesFollowTheTyping) {
    open(ForgotPasswordPasswordStep{QStringLiteral("ana@shop.example"), 91001, QStringLiteral("123456")});
    auto* password = view<ForgotPasswordInputPasswordView>();
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->confirmField()->echoMode(), QLineEdit::Password);
    // Both eyes read the clock that stands still, so whether a tap counts as a repeat depends on
    // the test and not on the speed of the machine.
    password->passwordEye()->setClock(tapTime);
    password->confirmEye()->setClock(tapTime);
    EXPECT_TRUE(password->passwordEye()->tap());
    ASSERT_TRUE(waitInNestedLoop([&] { return password->passwordField()->echoMode() == QLineEdit::Normal; }));
    // A single flag for both fields would have uncovered this one too.
    EXPECT_EQ(password->confirmField()->echoMode(), QLineEdit::Password);
    // No time has passed since the tap on the other eye, yet this one counts: each eye has its own
    // guard.
    EXPECT_TRUE(password->confirmEye()->tap());
    ASSERT_TRUE(waitInNestedLoop([&] { return password->confirmField()->echoMode() == QLineEdit::Normal; }));
    EXPECT_EQ(password->passwordField()->echoMode(), QLineEdit::Normal);
    // The password eye was last tapped at 1000 ms, so its next tap counts only when the interval
    // is over. The extra millisecond takes the clock past the limit itself.
    tapClock += zu_devora_zar::SingleGestureDetector::kDefaultInterval + std::chrono::milliseconds(1);
    EXPECT_TRUE(password->passwordEye()->tap());
    ASSERT_TRUE(
        waitInNestedLoop([&] { return password->passwordField()->echoMode() == QLineEdit::Password; }));
    EXPECT_EQ(password->confirmField()->echoMode(), QLineEdit::Normal);

    QTest::keyClicks(password->passwordField(), QStringLiteral("Xy#90817z"));
    // The first four characters of the password make the two fields differ, so the message shows
    // while the user is still typing.
    QTest::keyClicks(password->confirmField(), QStringLiteral("Xy#9"));
    ASSERT_TRUE(waitInNestedLoop([&] { return password->confirmMessage()->isVisible(); }));
    // The rest turns Xy#9 into Xy#90817z, equal to the first field, and the message goes without a
    // submit.
    QTest::keyClicks(password->confirmField(), QStringLiteral("0817z"));
    ASSERT_TRUE(waitInNestedLoop([&] { return !password->confirmMessage()->isVisible(); }));
    EXPECT_FALSE(password->passwordMessage()->isVisible());
}

TEST_F(ForgotPasswordPageTest, ContinueSignInClosesEveryRecoveryPageAtOnce) {
    for (int i = 0; i < 3; ++i) (void)navigator->push(forgotPasswordRoute(ForgotPasswordEmailStep{}));
    open(ForgotPasswordCompletedStep{QStringLiteral("abc@shop.example")});
    // LoginRoute, three pushed pages and the one from open() make five; the button has to close
    // four of them.
    ASSERT_EQ(root->stack().size(), 5u);
    auto* success = view<ForgotPasswordSuccessfulView>();
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(success->tipLabel()->text().contains("a*c@shop.example"));
    EXPECT_TRUE(success->continueButton()->gestureDetector()->tap());
    ASSERT_TRUE(waitInNestedLoop([&] { return root->stack().size() == 1u; }));
    // The size alone would not tell which page is left.
    EXPECT_EQ(core_module::routeNameText(root->top().get()), "LoginRoute");
}

// Each view of the recovery in the theme the root view gives: the theme's family, every control framed.
TEST_F(ForgotPasswordPageTest, EveryViewDrawsInTheThemeFontWithFramedControls) {
    // Stands before the first page is built and lives until the loop is over, so each page is both
    // made and checked under the theme.
    const pavu_test::ApplicationThemeScope theme;
    const struct {
        const char* name;
        ForgotPasswordStep step;
    } cases[] = {
        {"email", ForgotPasswordEmailStep{QStringLiteral("ana@shop.example")}},
        {"code", ForgotPasswordCodeStep{QStringLiteral("ana@shop.example"), 91001}},
        {"password",
         ForgotPasswordPasswordStep{QStringLiteral("ana@shop.example"), 91001, QStringLiteral("123456")}},
        {"completed", ForgotPasswordCompletedStep{QStringLiteral("ana@shop.example")}},
    };
    for (const auto& c : cases) {
        // Null in the first round, where the delete does nothing. Later it removes the page of the
        // round before, because open() overwrites the pointer and TearDown() deletes only the last
        // one. The routes pile up until TearDown() pops them.
        delete page;
        open(c.step);
        // An empty report means no finding; otherwise the comparison prints the report with the
        // name of the view.
        EXPECT_EQ(pavu_test::designSystemReport(*page), "") << c.name;
    }
}

TEST_F(ForgotPasswordPageTest, CancelOnTheEmailViewClosesOnePage) {
    (void)navigator->push(forgotPasswordRoute(ForgotPasswordEmailStep{}));
    open(ForgotPasswordEmailStep{});
    // A second recovery page lies below the one from open(), so closing one page (2 left) differs
    // from closing them all (1 left).
    ASSERT_EQ(root->stack().size(), 3u);
    auto* email = view<ForgotPasswordInputEmailView>();
    // With time standing still, the second tap falls inside the interval however slowly the test
    // runs, and tap() answers false for it.
    email->cancelLink()->setClock(tapTime);
    EXPECT_TRUE(email->cancelLink()->tap());
    EXPECT_FALSE(email->cancelLink()->tap());  // within 150 ms
    ASSERT_TRUE(waitInNestedLoop([&] { return root->stack().size() == 2u; }));
    screenSettle();  // a second close would have come with the first
    EXPECT_EQ(root->stack().size(), 2u);
}

}  // namespace
}  // namespace user_module
