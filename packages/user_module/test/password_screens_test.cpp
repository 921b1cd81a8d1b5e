// The change-password page and the forced change dialog offscreen against tools/devserver: the
// blank-dropping password fields, the page's button and messages, the three texts sent on every
// keystroke, and the dialog's checks, its refusal to close and the sign-out after a change.
#include "user_module/src/presentation/dialog/force_change_password_dialog.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_form.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_page.h"
#include "user_module/src/presentation/widget/password_input_field.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tests/support/design_system_audit.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/application/modify_password/modify_password_bloc.h"
#include "user_module/src/service/password_expiry_presenter.h"
#include "user_module/src/service/user_open_service_impl.h"
#include "user_module/test/devserver_screen_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace user_module {
namespace {

using core_module::DI;
using testing::screenSettle;
using testing::screenToastText;
using testing::typeInto;

// Runs the password field filter directly, and drives the change-password page and the forced
// change dialog against a local server that records requests and can hold an answer back. The
// fixture puts a user service that counts sign-outs into DI, so a finished password change shows
// as one logout. Tests type into the fields, let the event loop run, then compare the widgets, the
// bloc's state and the request counts. The dialog fixture extends the page fixture and shares its
// server, window and teardown. Both openers wait for the password strength request first, so
// typing starts with the policy known.
constexpr const char* kScreensUpdatePath = "/api/user/user/updatePassword";

// Calls the filter as a plain function, so no window or server is needed. Both the text and the
// cursor are compared, because dropping characters before the cursor has to move it left by as
// many.
TEST(PasswordInputFieldTest, BlanksGoAsTheyAreTypedOrPastedAndTheLimitCountsWhatIsLeft) {
    struct Case {
        const char* name;
        QString text;
        qsizetype cursor;
        QString kept;
        qsizetype keptCursor;
    };
    const QString long40 = QString(40, QLatin1Char('a'));
    // In the pasted row a space, a tab and a newline go from ten characters, so seven stay and the
    // cursor moves from 10 to 7. In "ab cd" the cursor at 2 stays, as the blank lies behind it.
    // The 40-letter row is cut to the limit and the cursor is pulled back to the new end.
    const Case cases[] = {
        {"a typed blank", "abc ", 4, "abc", 3},
        {"a pasted password with blanks", "Ab 1#\tcd\n9", 10, "Ab1#cd9", 7},
        {"a no-break space and a full-width space", QStringLiteral("a\u00A0b\u3000c"), 5, "abc", 3},
        {"cursor inside, before a dropped blank", "ab cd", 2, "abcd", 2},
        {"33 characters with blanks keep 32 after the blanks go",
         QString(32, QLatin1Char('x')) + QStringLiteral(" "), 33, QString(32, QLatin1Char('x')), 32},
        {"longer than 32 is cut", long40, 40, long40.left(kPasswordMaxLength), kPasswordMaxLength},
        {"only blanks", "   ", 3, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is left default-constructed in each row, so the expectations depend
        // only on the new text with its cursor and on the limit.
        const auto kept = dropPasswordBlanks({}, {c.text, c.cursor}, kPasswordMaxLength);
        EXPECT_EQ(kept.text, c.kept);
        EXPECT_EQ(kept.cursor, c.keptCursor);
    }
}

class PasswordScreensTest : public testing::DevServerWindowFixture {
protected:
    void SetUp() override {
        // A fatal assertion only leaves the function it is in, so without this wrapper set-up
        // would go on after the base had failed.
        ASSERT_NO_FATAL_FAILURE(DevServerWindowFixture::SetUp());
        // DI gets the same object the fixture keeps, which lets a test read the sign-out count
        // directly from it.
        DI::registerSingleton<service_module::UserOpenService>(users);
        showWindow({900, 700}, QStringLiteral("LoginRoute"));
    }
    // Order matters: routes are popped and pending work runs while the page and the user service
    // still exist, then the page goes, then the service, and the base fixture last. Deleting a
    // null page is harmless in the tests that never open one.
    void TearDown() override {
        popToFirstRoute();
        screenSettle();
        delete page;
        DI::unregister<service_module::UserOpenService>();
        DevServerWindowFixture::TearDown();
    }

    // The page once its policy request has been answered.
    void openPage() {
        // The window is the parent, yet teardown deletes the page first; Qt then takes it off the
        // parent's child list, so it is not deleted twice.
        page = new ModifyPasswordPage(&window);
        page->resize(800, 600);
        page->show();
        ASSERT_TRUE(
            waitInNestedLoop([this] { return requestCount("/api/user/user/passwordStrengthEnabled") > 0; }));
        settleRequests();
    }
    void type(core_module::PavuInputField* field, const QString& text) { typeInto(field, text); }

    // GoogleTest builds a new fixture object for each test, so the count does not carry over from
    // one test to the next.
    std::shared_ptr<testing::LogoutCountingUsers> users = std::make_shared<testing::LogoutCountingUsers>();
    ModifyPasswordPage* page = nullptr;
};

// Walks the form through its states in order: empty, new password equal to the current one,
// confirmation different, all valid, and change running. Only the valid state leaves the button
// enabled.
TEST_F(PasswordScreensTest, ThePageButtonActsOnlyWhileTheFormIsValidAndNothingRuns) {
    openPage();
    auto* form = page->form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->passwordField()->width(), ModifyPasswordForm::kFieldWidth);
    EXPECT_FALSE(form->submitButton()->isEnabled());
    EXPECT_FALSE(form->newPasswordMessage()->isVisible());

    type(form->passwordField(), "Old#pass1");
    type(form->newPasswordField(), "Old#pass1");
    EXPECT_TRUE(form->newPasswordMessage()->isVisible());
    EXPECT_EQ(form->newPasswordMessage()->text(),
              "The new password must be different from the current password.");
    EXPECT_FALSE(form->submitButton()->isEnabled());

    type(form->newPasswordField(), "Xy#90817z");
    EXPECT_FALSE(form->newPasswordMessage()->isVisible());
    // Differs from the new password only in the case of the last letter, so the comparison has to
    // be case-sensitive for the message to appear.
    type(form->confirmPasswordField(), "Xy#90817Z");
    EXPECT_TRUE(form->confirmPasswordMessage()->isVisible());
    EXPECT_EQ(form->confirmPasswordMessage()->text(), "The password entered twice is inconsistent");
    EXPECT_FALSE(form->submitButton()->isEnabled());

    type(form->confirmPasswordField(), "Xy#90817z");
    EXPECT_FALSE(form->confirmPasswordMessage()->isVisible());
    ASSERT_TRUE(form->submitButton()->isEnabled());

    // while the change runs the button is disabled and spins
    devserver::Fault hold;
    hold.path = kScreensUpdatePath;
    // Holding the answer keeps the change running for as long as the checks need; an immediate
    // answer could end the loading state before it is seen.
    hold.hold = true;
    server.addFault(hold);
    EXPECT_TRUE(form->submitButton()->gestureDetector()->tap());
    // Waits for both signs, since the button's spinner and the request's arrival at the server
    // need not come at the same moment.
    ASSERT_TRUE(
        waitInNestedLoop([&] { return server.heldRequests() == 1 && form->submitButton()->isLoading(); }));
    EXPECT_TRUE(form->submitButton()->isLoading());
    EXPECT_FALSE(form->submitButton()->isEnabled());
    server.releaseHeld();
    ASSERT_TRUE(waitInNestedLoop([&] { return users->logouts == 1; }));
}

TEST_F(PasswordScreensTest, TheOpenServiceGivesTheSettingsANewChangePasswordPage) {
    UserOpenServiceImpl service;
    // The pages come without a parent, so the test owns them and the unique pointers delete them.
    std::unique_ptr<QWidget> first(service.modifyPasswordPage());
    std::unique_ptr<QWidget> second(service.modifyPasswordPage());
    auto* page1 = dynamic_cast<ModifyPasswordPage*>(first.get());
    auto* page2 = dynamic_cast<ModifyPasswordPage*>(second.get());
    ASSERT_NE(page1, nullptr);
    ASSERT_NE(page2, nullptr);
    EXPECT_NE(&page1->bloc(), &page2->bloc());  // each page its own bloc
    // Two requests are expected because each page's bloc asks for the policy itself.
    ASSERT_TRUE(
        waitInNestedLoop([this] { return requestCount("/api/user/user/passwordStrengthEnabled") >= 2; }));
}

// The confirmation is typed before the new password, so the last keystrokes happen in the middle
// field. The other two texts must still be in the state afterwards.
TEST_F(PasswordScreensTest, TypingInOneFieldSendsAllThreeTextsAndAPasteLosesItsBlanks) {
    openPage();
    auto* form = page->form();
    type(form->passwordField(), "Old#pass1");
    type(form->confirmPasswordField(), "Abc");
    type(form->newPasswordField(), "Xy");
    const auto& s = page->bloc().state();
    EXPECT_EQ(s.password, "Old#pass1");
    EXPECT_EQ(s.newPassword, "Xy");
    EXPECT_EQ(s.confirmPassword, "Abc");

    // Without its four blanks this is "#90817z"; added to the "Xy" already typed it gives
    // "Xy#90817z".
    QApplication::clipboard()->setText(QStringLiteral(" #9 08 17z "));
    form->newPasswordField()->textBox()->setFocus();
    // Moves the cursor to the end without selecting, so the paste appends instead of replacing the
    // typed text.
    form->newPasswordField()->textBox()->end(false);
    form->newPasswordField()->textBox()->paste();
    screenSettle();
    EXPECT_EQ(form->newPasswordField()->textBox()->text(), "Xy#90817z");
    EXPECT_EQ(page->bloc().state().newPassword, "Xy#90817z");
    EXPECT_EQ(page->bloc().state().password, "Old#pass1");
    EXPECT_EQ(page->bloc().state().confirmPassword, "Abc");
}

// The change page in the theme the root view gives: the theme's family, every control framed.
TEST_F(PasswordScreensTest, ThePageDrawsInTheThemeFontWithFramedControls) {
    // Declared before the page is opened, so the page is already built under the theme.
    const pavu_test::ApplicationThemeScope theme;
    openPage();
    // An empty report means no finding; comparing with an empty string makes a failure print the
    // findings themselves.
    EXPECT_EQ(pavu_test::designSystemReport(*page), "");
}

TEST(ForceChangePasswordChecksTest, APressReportsTheFirstFailingCheck) {
    // The expected failures are localised texts, so English has to be loaded before the checks
    // build them.
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    struct Case {
        const char* name;
        ModifyPasswordState state;
        std::optional<QString> failure;
    };
    const QString weak = QStringLiteral("too weak");
    const QString differs = QStringLiteral("differs");
    // The rows fix the order: missing current password, missing new one, missing confirmation,
    // then the rule message on the new password, then the one on the confirmation. Where both rule
    // messages are set, "too weak" wins over "differs". A current password of two blanks counts as
    // missing.
    const Case cases[] = {
        {"all empty", {}, "Enter current password"},
        {"current only blanks",
         {.password = "  ", .newPassword = "a", .confirmPassword = "a"},
         "Enter current password"},
        {"new missing", {.password = "a"}, "Enter new password"},
        {"confirm missing", {.password = "a", .newPassword = "b"}, "Re-enter new password"},
        {"a rule message on the new password",
         {.password = "a",
          .newPassword = "b",
          .confirmPassword = "c",
          .newPasswordErrorText = weak,
          .confirmPasswordErrorText = differs},
         weak},
        {"a rule message on the confirmation",
         {.password = "a", .newPassword = "b", .confirmPassword = "c", .confirmPasswordErrorText = differs},
         differs},
        {"nothing fails", {.password = "a", .newPassword = "b", .confirmPassword = "b"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(forceChangePasswordFailure(c.state), c.failure);
    }
}

// Adds the dialog to the page fixture's server and window. The page itself is not opened here, so
// the policy request that the opener waits for comes from the dialog.
class ForceChangePasswordDialogTest : public PasswordScreensTest {
protected:
    void openDialog() {
        // The coroutine starts running at the call and suspends while the dialog is open; the
        // fixture keeps its task for that time.
        task.emplace(showAndRecord());
        ASSERT_TRUE(
            waitInNestedLoop([this] { return window.findChild<ForceChangePasswordDialog*>() != nullptr; }));
        dialog = window.findChild<ForceChangePasswordDialog*>();
        ASSERT_TRUE(
            waitInNestedLoop([this] { return requestCount("/api/user/user/passwordStrengthEnabled") > 0; }));
        settleRequests();
        // the button's guard against repeated taps runs on this clock
        dialog->submitButton()->gestureDetector()->setClock([this] { return tapClock; });
    }
    // The flag is set only once show() has finished, so a false value proves the dialog has not
    // been closed.
    QCoro::Task<> showAndRecord() {
        co_await ForceChangePasswordDialog::show(QStringLiteral("Your password has expired"),
                                                 QStringLiteral("Change Password"));
        closed = true;
    }
    void press() {
        dialog->submitButton()->gestureDetector()->tap();
        screenSettle();
    }

    std::optional<QCoro::Task<>> task;
    ForceChangePasswordDialog* dialog = nullptr;
    bool closed = false;
    // This clock moves only when a test advances it. Two presses without an advance look
    // simultaneous to the button's guard, however long the test really takes.
    std::chrono::milliseconds tapClock{1000};
};

TEST_F(ForceChangePasswordDialogTest, TheExpiryPresenterShowsThisDialog) {
    PasswordExpiryPresenter presenter;
    // The two texts go in the opposite order to the dialog's own show(), which takes the expiry
    // message first. The label check below finds the message in the dialog.
    auto showing = presenter.showForceChangePassword(QStringLiteral("Change Password"),
                                                     QStringLiteral("Your password has expired"));
    ASSERT_TRUE(
        waitInNestedLoop([this] { return window.findChild<ForceChangePasswordDialog*>() != nullptr; }));
    const auto labels = window.findChild<ForceChangePasswordDialog*>()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](const QLabel* l) { return l->text() == "Your password has expired"; }));
}

// The forced change met at sign-in, in the theme the root view gives.
TEST_F(ForceChangePasswordDialogTest, TheDialogDrawsInTheThemeFontWithFramedControls) {
    const pavu_test::ApplicationThemeScope theme;
    openDialog();
    EXPECT_EQ(pavu_test::designSystemReport(*dialog), "");
}

TEST_F(ForceChangePasswordDialogTest, NeitherBackNorATapBesideClosesIt) {
    openDialog();
    EXPECT_LE(dialog->card()->width(), ForceChangePasswordDialog::kMaxWidth);
    // Escape goes to the parent and to the dialog, as either may have the focus, and the click
    // lands in the parent's corner, away from the card.
    QTest::keyClick(dialog->parentWidget(), Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    screenSettle();
    EXPECT_FALSE(closed);
    EXPECT_EQ(window.findChild<ForceChangePasswordDialog*>(), dialog);
}

TEST_F(ForceChangePasswordDialogTest, APressShowsTheFirstFailureAsAToastAndSendsNothing) {
    openDialog();
    press();
    EXPECT_EQ(screenToastText(), "Enter current password");
    type(dialog->passwordField(), "Old#pass1");
    // Repeating the current password breaks a rule while all three fields are filled, so the press
    // gets past the checks for missing texts and reports the rule's message.
    type(dialog->newPasswordField(), "Old#pass1");
    type(dialog->confirmPasswordField(), "Old#pass1");
    // the rules never disable the button: the press shows the rule's message
    ASSERT_TRUE(dialog->bloc().state().newPasswordErrorText.has_value());
    tapClock += zu_devora_zar::SingleGestureDetector::kDefaultInterval + std::chrono::milliseconds(1);
    press();  // past the button's guard against repeated taps
    EXPECT_EQ(screenToastText(), *dialog->bloc().state().newPasswordErrorText);
    EXPECT_EQ(requestCount(kScreensUpdatePath), 0u);
    EXPECT_FALSE(closed);
}

TEST_F(ForceChangePasswordDialogTest, ASuccessfulChangeSignsTheUserOut) {
    openDialog();
    type(dialog->passwordField(), "Old#pass1");
    type(dialog->newPasswordField(), "Xy#90817z");
    type(dialog->confirmPasswordField(), "Xy#90817z");
    press();
    // The sign-out is awaited first; the count then shows that one press sent exactly one update.
    ASSERT_TRUE(waitInNestedLoop([this] { return users->logouts == 1; }));
    EXPECT_EQ(requestCount(kScreensUpdatePath), 1u);
}

}  // namespace
}  // namespace user_module
