/*
 * Shows a refused payment's message through showRefusalAlert() and checks it the way a screen
 * reader meets it. The fixture makes its own window the active one, and the tests then look for
 * the dialog among that window's children by object name. Message and button are read and pressed
 * through QAccessible, so roles and names are tested together with the behaviour. Opening and
 * closing are waited for with spinUntil(), because neither is taken to be finished when the call
 * returns.
 */
#include "pos_module/src/ui/dialog/refusal_alert.h"

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "pos_module/test/event_loop_wait.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using pos_module::testing::spinUntil;

const QString kRefusal = QStringLiteral("the total amount needs to be equal to the paid amount [195.00]");

class RefusalAlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before any widget is queried, so the tests read the accessibility interfaces this
        // call installs.
        core_module::installAccessibleControls();
        window.resize(1280, 800);
        window.show();
        QApplication::setActiveWindow(&window);
        // showRefusalAlert() is given no parent, so the tests start only once this window is
        // really the active one.
        ASSERT_TRUE(spinUntil([&] { return QApplication::activeWindow() == &window; }));
    }
    // findChildren() also returns hidden widgets. The visibility check keeps a dialog that is
    // closed but not yet deleted from counting as shown.
    QWidget* shownDialog() const {
        for (auto* surface : window.findChildren<QWidget*>(QStringLiteral("pavuConfirmDialog")))
            if (surface->isVisible()) return surface;
        return nullptr;
    }

    QWidget window;
};

// A toast passes in 2 s, before a reader is through: the refusal waits for the cashier instead,
// reads as an alert with its message, and "Got it" (pressed through the accessibility interface)
// takes it away.
TEST_F(RefusalAlertTest, TheRefusalStaysAsAnAlertUntilGotIt) {
    showRefusalAlert(kRefusal);
    ASSERT_TRUE(spinUntil([&] { return shownDialog() != nullptr; }));
    QWidget* dialog = shownDialog();
    auto* message = dialog->findChild<QWidget*>(QStringLiteral("refusal"));
    ASSERT_NE(message, nullptr);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(message);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::AlertMessage);
    EXPECT_EQ(read->text(QAccessible::Name), kRefusal);

    auto* gotIt = dialog->findChild<QWidget*>(QStringLiteral("confirm"));
    ASSERT_NE(gotIt, nullptr);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(gotIt);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Got it"));
    // There is nothing to decide here, so the shared confirm dialog must come without its second
    // button.
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("cancel")), nullptr);
    ASSERT_NE(button->actionInterface(), nullptr);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(spinUntil([&] { return shownDialog() == nullptr; }));
}

TEST_F(RefusalAlertTest, AnEmptyMessageShowsNothing) {
    showRefusalAlert(QString());
    // a refusal shown after it is the only dialog: the empty one opened none before it
    showRefusalAlert(kRefusal);
    ASSERT_TRUE(spinUntil([&] { return shownDialog() != nullptr; }));
    int shown = 0;
    // Each visible dialog adds 1. shownDialog() stops at the first one and could not tell one from
    // two.
    for (auto* surface : window.findChildren<QWidget*>(QStringLiteral("pavuConfirmDialog")))
        shown += surface->isVisible();
    EXPECT_EQ(shown, 1);
    auto* gotIt = shownDialog()->findChild<QWidget*>(QStringLiteral("confirm"));
    QAccessible::queryAccessibleInterface(gotIt)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(spinUntil([&] { return shownDialog() == nullptr; }));
}

}  // namespace
}  // namespace pos_module
