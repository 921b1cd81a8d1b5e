/*
 * Opens the POS dialogs over a root navigator on a shown window, works their buttons and text
 * fields, and checks what the caller gets back. A test keeps the task of the opened dialog, finds
 * the widget through shown(), acts on it and only then awaits the task, because the task ends when
 * the dialog closes. Whether a dialog is open is read from the router's stack, not from the
 * widgets. The navigator is registered in DI for each test, since the static open() functions are
 * given none.
 */
#include "pos_module/src/ui/dialog/close_order_dialog.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "pos_module/src/ui/dialog/logout_dialog.h"
#include "pos_module/src/ui/dialog/note_dialog.h"
#include "pos_module/src/ui/dialog/note_text_field.h"
#include "pos_module/src/ui/dialog/trade_no_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// The cast is not checked at run time, so the pointer must really be a ButtonBox; null is caught
// by the first assertion. The tap goes straight to the gesture detector without mouse events, and
// a false result means that it was not accepted.
void tapPosDialogButton(QWidget* button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(static_cast<core_module::detail::ButtonBox*>(button)->gestureDetector()->tap())
        << "tap dropped";
}

// Where a user clicks: on the widget under the close box's centre, once it is laid out.
void clickPosDialogClose(QWidget* close) {
    ASSERT_TRUE(testing::spinUntil([&] { return close->isVisible() && !close->rect().isEmpty(); }));
    const QPoint centre = close->rect().center();
    // childAt gives null where no child lies under the point, and the box itself is clicked then.
    // The click needs the target's own coordinates: a centre of (19, 19) in the box becomes (9, 9)
    // in a child placed at (10, 10).
    QWidget* target = close->childAt(centre) ? close->childAt(centre) : close;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(close, centre));
}

// Gives an empty string both when no toast is present and when the current one is not a label, so
// comparing it with an expected text fails cleanly instead of dereferencing null.
QString posDialogToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// The root navigator over a shown window, as the application has it.
class PosDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A function-local static, so the English texts are loaded once for the whole run. The
        // expected titles, messages and toasts in these tests are the English ones.
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        window.resize(900, 700);
        window.show();
        root->setHost(&window);
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
        // The current toast is reached through a free function and can outlast the test that
        // raised it; a leftover could satisfy a later check. Deleting null is harmless when there
        // is none.
        delete core_module::detail::currentToast();
    }
    void TearDown() override { core_module::DI::unregister<core_module::AppNavigator>(); }

    template <class D>
    D* shown() {
        // A closed dialog can remain a child of the window until its deferred deletion runs, and
        // findChild would then return that one. Flushing the deletions first matters where a test
        // opens the same dialog type in a loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the dialogs closed before
        D* dialog = nullptr;
        // If no dialog of type D turns up before the wait gives up, the result stays null, which
        // the callers assert on.
        testing::spinUntil([&] { return (dialog = window.findChild<D*>()) != nullptr; });
        return dialog;
    }
    // The home route pushed in SetUp takes one place on the stack, so a size of 1 means no dialog
    // and 2 means one is open.
    bool dialogOpen() const { return root->stack().size() > 1; }

    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
};

TEST_F(PosDialogsTest, ConfirmationButtonsCloseTheDialogBeforeTheirCallbackRuns) {
    // One row per dialog: how to build it, how to find its two buttons, and what to expect. Just
    // the custom dialog is given onCancel, so it is the one row where the other button runs a
    // callback.
    struct Case {
        const char* name;
        std::function<QWidget*(std::function<void()> onConfirm, std::function<void()> onCancel)> make;
        std::function<QWidget*(QWidget*)> confirmButton;
        std::function<QWidget*(QWidget*)> otherButton;  // closes; its callback, if any, is onCancel
        const char* message;
        bool otherRunsCancel;
    };
    const Case cases[] = {
        {"custom common dialog",
         [](auto onConfirm, auto onCancel) {
             return new CustomCommonDialog({.title = QStringLiteral("Tip"),
                                            .content = QStringLiteral("Are you sure to close the POS?"),
                                            .onConfirm = onConfirm,
                                            .onCancel = onCancel});
         },
         [](QWidget* d) { return static_cast<CustomCommonDialog*>(d)->okayButton(); },
         [](QWidget* d) { return static_cast<CustomCommonDialog*>(d)->cancelButton(); },
         "Are you sure to close the POS?", true},
        {"close order dialog", [](auto onConfirm, auto) { return new CloseOrderDialog(onConfirm); },
         [](QWidget* d) { return static_cast<CloseOrderDialog*>(d)->closeOrderButton(); },
         [](QWidget* d) { return static_cast<CloseOrderDialog*>(d)->continueButton(); },
         "Are you sure you want to close this order?", false},
        {"logout dialog", [](auto onConfirm, auto) { return new LogoutDialog(onConfirm); },
         [](QWidget* d) { return static_cast<LogoutDialog*>(d)->confirmButton(); },
         [](QWidget* d) { return static_cast<LogoutDialog*>(d)->cancelButton(); },
         "Are you sure you want to logout and return to the login page?", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool confirming : {true, false}) {
            SCOPED_TRACE(confirming ? "confirm" : "other button");
            std::vector<std::string> ran;
            // Makes a callback that notes its name together with the dialog's state at the moment
            // it runs. A callback run too early would record "confirm (open)" and fail the
            // comparison with "confirm (closed)".
            const auto record = [&](std::string what) {
                // the dialog is already gone when a callback runs
                return [&, what] { ran.push_back(what + (dialogOpen() ? " (open)" : " (closed)")); };
            };
            auto closed = navigator->showDialog([&] { return c.make(record("confirm"), record("cancel")); });
            auto* dialog = shown<PosDialogFrame>();
            ASSERT_TRUE(dialog);
            // Comparing with a std::string compares the characters; two const char pointers would
            // be compared by address. The custom dialog is the one built with a title here, and
            // the others show "Information".
            EXPECT_EQ(dialog->header()->titleView()->text(), c.name == std::string("custom common dialog")
                                                                 ? QStringLiteral("Tip")
                                                                 : QStringLiteral("Information"));
            auto* message = dialog->findChild<core_module::TextView*>("message");
            ASSERT_TRUE(message);
            EXPECT_EQ(message->text(), c.message);
            EXPECT_TRUE(dialog->findChild<QWidget*>("warning"));
            tapPosDialogButton(confirming ? c.confirmButton(dialog) : c.otherButton(dialog));
            // The result is false for the confirm button as well, so the choice reaches the caller
            // through the callbacks and not through this task.
            EXPECT_FALSE(pavu_test::await(std::move(closed)));
            EXPECT_FALSE(dialogOpen());
            std::vector<std::string> expected;
            if (confirming) expected = {"confirm (closed)"};
            if (!confirming && c.otherRunsCancel) expected = {"cancel (closed)"};
            // The list must match exactly: one entry for confirm or for the custom dialog's
            // cancel, and none when the other button of the remaining two dialogs is pressed.
            EXPECT_EQ(ran, expected);
        }
    }
}

TEST_F(PosDialogsTest, CustomCommonDialogWithoutOnCancelShowsOkayAloneAndItsCloseButtonOnlyCloses) {
    int confirmed = 0;
    auto closed = navigator->showDialog([&] {
        return new CustomCommonDialog(
            {.content = QStringLiteral("Saved"), .onConfirm = [&] { ++confirmed; }});
    });
    auto* dialog = shown<CustomCommonDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->header()->titleView()->text(), "Information");
    EXPECT_EQ(dialog->cancelButton(), nullptr);
    ASSERT_TRUE(dialog->okayButton());
    EXPECT_EQ(dialog->okayButton()->accessibleName(), "Okay");
    ASSERT_TRUE(dialog->closeButton());
    // Sends a real mouse click, unlike the button taps elsewhere. Closing this way must leave
    // confirmed at 0.
    clickPosDialogClose(dialog->closeButton());
    ASSERT_TRUE(testing::spinUntil([&] { return !dialogOpen(); }));
    EXPECT_FALSE(pavu_test::await(std::move(closed)));
    EXPECT_EQ(confirmed, 0);
}

TEST_F(PosDialogsTest, NoteDialogReturnsTheNoteWithoutLineBreaks) {
    struct Case {
        const char* name;
        const char* typed;
        const char* returned;
    };
    // Breaks are removed with nothing put in their place, so "onions" and "extra" run together,
    // while spaces stay untouched. Confirming an empty note still returns a value, an empty
    // string, which differs from the nullopt that cancelling gives at the end.
    const Case cases[] = {
        {"over several lines", "no onions\r\nextra\nsauce", "no onionsextrasauce"},
        {"only line breaks", "\n\r\n\n", ""},
        {"spaces are kept", "  two  words ", "  two  words "},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto asked = NoteDialog::open(QStringLiteral("old note"));
        auto* dialog = shown<NoteDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->field()->toPlainText(), "old note");
        dialog->field()->setPlainText(QString::fromUtf8(c.typed));
        tapPosDialogButton(dialog->confirmButton());
        EXPECT_EQ(pavu_test::await(std::move(asked)), std::optional<QString>(QString::fromUtf8(c.returned)));
        EXPECT_FALSE(dialogOpen());
    }

    auto cancelled = NoteDialog::open(QStringLiteral("kept"));
    auto* dialog = shown<NoteDialog>();
    ASSERT_TRUE(dialog);
    dialog->field()->setPlainText(QStringLiteral("changed"));
    tapPosDialogButton(dialog->cancelButton());
    EXPECT_EQ(pavu_test::await(std::move(cancelled)), std::nullopt);
}

TEST_F(PosDialogsTest, TextFieldsKeepTheFirst250CharactersOfAPaste) {
    const QString pasted = QString(300, QLatin1Char('n'));
    // Both dialogs are built directly, without the navigator, since just their fields are tested.
    // The note starts empty, so the whole limit is free: of 300 inserted characters 250 stay, and
    // the counter reads "250/250".
    NoteDialog note(QString{});
    note.field()->insertPlainText(pasted);
    EXPECT_EQ(note.field()->toPlainText(), pasted.left(250));
    EXPECT_EQ(note.noteField()->counterText(), "250/250");
    TradeNoDialog tradeNo;
    tradeNo.field()->insertPlainText(pasted);
    EXPECT_EQ(tradeNo.field()->toPlainText().size(), NoteTextField::kMaxLength);
}

TEST_F(PosDialogsTest, TradeNoDialogRefusesAnEmptyNumberAndHasNoWayOutButConfirm) {
    auto asked = TradeNoDialog::open();
    auto* dialog = shown<TradeNoDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->closeButton(), nullptr);
    EXPECT_EQ(dialog->header()->titleView()->text(), "Transaction No");
    for (const char* typed : {"", "\r\n\n"}) {
        SCOPED_TRACE(typed);
        // Removes the toast of the previous round, so that the text found below can only come from
        // this attempt.
        delete core_module::detail::currentToast();
        dialog->field()->setPlainText(QString::fromUtf8(typed));
        // Calls confirm() itself rather than tapping the button, so the refusal is checked in the
        // method. Input made up of line breaks alone is refused just like an empty field.
        dialog->confirm();
        EXPECT_TRUE(dialogOpen());
        EXPECT_EQ(posDialogToastText(), "Please enter the Transaction No");
    }
    dialog->field()->setPlainText(QStringLiteral("QK7\r\nTX91\n"));
    tapPosDialogButton(dialog->confirmButton());
    // The line breaks are dropped from the number as well: "QK7", a break, "TX91" and a final
    // break come back as "QK7TX91".
    EXPECT_EQ(pavu_test::await(std::move(asked)), std::optional<QString>("QK7TX91"));
}

}  // namespace
}  // namespace pos_module
