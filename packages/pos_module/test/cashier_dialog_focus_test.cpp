// The cashier's choosers by keyboard, over tools/devserver: each opened from a focused button, closed
// with Escape and again by a choice, and the keyboard back on that button each time.

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/table/pluto_grid.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/src/screen/operations/dialog/shift_handover_dialog_presentation.h"
#include "pos_module/src/screen/refund/refund_change_quantity_dialog.h"
#include "pos_module/src/screen/sales_person_select/sales_person_dialog.h"
#include "pos_module/test/member_fixture.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace pos_module {
namespace {

using namespace member_test;

// A plain order line of three, for the refund's quantity.
RefundChangeQuantityDialog::Params focusTestRefundParams(int& choices) {
    data_module::OrderDetailInfoList line;
    line.id = 71;
    line.goodsName = "Rice 2 kg";
    line.nums = core_module::QuantityElement::from(3);
    // The counter is held by reference and so must outlive the dialog. Only the call is counted;
    // the quantity it brings is ignored.
    return {.onQuantityChanged = [&choices](core_module::QuantityElement) { ++choices; },
            .title = QStringLiteral("Change Refund Quantity"),
            .label = QStringLiteral("Refund Quantity"),
            .quantity = core_module::QuantityElement::from("1"),
            .maxQuantity = line.nums,
            .line = line,
            .selectedSubProducts = {},
            .onSubProductsChanged = [](std::vector<data_module::RefundPromotionSerialSelection>) {}};
}

// A box as the shift's dialogs show theirs: its close button closes it.
QWidget* focusTestShiftBox(int& choices) {
    auto* box = new QWidget;
    box->resize(400, 300);
    auto* close = new QPushButton(QStringLiteral("Close"), box);
    // Lets Tab reach the button, which the shift case below depends on.
    close->setFocusPolicy(Qt::StrongFocus);
    // The box is the connection's context, so the connection ends with the box. The press is
    // counted before the box is closed.
    QObject::connect(close, &QPushButton::clicked, box, [box, &choices] {
        ++choices;
        closeShiftHandoverDialog(box);
    });
    return box;
}

// Builds the staff list's answer as JSON text: two employees, numbered S31 and S32, on a single
// page. A braced list of pairs that start with a string becomes a JSON object, while `data` is
// declared an array so that the rows stay a list.
std::string focusTestStaffPage() {
    nlohmann::json data = nlohmann::json::array();
    for (const auto& [id, name] : {std::pair{31, "Brian Mwangi"}, std::pair{32, "Achieng Otieno"}})
        data.push_back({{"id", id}, {"name", name}, {"number", "S" + std::to_string(id)}, {"state", 1}});
    const nlohmann::json info{{"total", 2}, {"size", 20}, {"current", 1}, {"pages", 1}, {"data", data}};
    return nlohmann::json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

class CashierDialogFocusTest : public MemberDialogsTest {
protected:
    void SetUp() override {
        // A fatal failure in the base only leaves the base's own SetUp; this stops here as well,
        // before the window is used.
        ASSERT_NO_FATAL_FAILURE(MemberDialogsTest::SetUp());
        core_module::installAccessibleControls();
        core_module::installKeyboardFocus();
        // Gives the customer chooser a row to show; the next line does the same for the employee
        // chooser.
        insertMember("Wanjiru Kamau", "0712345678", 4401);
        fault("/user/salesman/personElect", focusTestStaffPage());
        // a control before the opener: the window's first is not the way back
        auto* before = new QPushButton(QStringLiteral("Before"), &window);
        before->setFocusPolicy(Qt::StrongFocus);
        before->show();
        opener = new QPushButton(QStringLiteral("Opener"), &window);
        // Moved down so that it does not lie on top of the first button.
        opener->move(0, 60);
        opener->setFocusPolicy(Qt::StrongFocus);
        opener->show();
        // Qt reports a focus widget only while one of its windows is active, so the checks on the
        // focus have to wait for that.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Keys go to whatever has the focus, as they would from a real keyboard, and to the window
    // when nothing has it.
    void press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key);
    }
    // Used only to explain a failed check: a button without an accessible name gives its text,
    // another widget its accessible name or else its object name.
    static std::string focusName() {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus) return "nothing";
        if (auto* button = qobject_cast<const QPushButton*>(focus);
            button && focus->accessibleName().isEmpty())
            return button->text().toStdString();
        return (focus->accessibleName().isEmpty() ? focus->objectName() : focus->accessibleName())
            .toStdString();
    }
    // Tab from where the focus is until `target` has it; false when no round reached it.
    bool tabOnTo(QWidget* target) {
        // The limit ends the search when the target is not in the tab order. Pending events run
        // before each look, so a focus change still under way is seen, and a target that already
        // has the focus costs no key press.
        for (int i = 0; i < 100; ++i) {
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() == target) return true;
            press(Qt::Key_Tab);
        }
        return false;
    }
    // Null while no calendar is found in the part of the window that currently holds the keyboard.
    core_module::PavuCalendarView* calendar() {
        return core_module::keyboardFocusScope(window).findChild<core_module::PavuCalendarView*>();
    }
    // Polled, because closing and giving the focus back may need turns of the event loop. Both
    // must hold at the same moment.
    bool backOnOpener() {
        return eventually([&] { return !dialogOpen() && QApplication::focusWidget() == opener; });
    }

    QPushButton* opener = nullptr;
};

TEST_F(CashierDialogFocusTest, EachChooserGivesTheKeyboardBackToItsOpenerOnEscapeAndOnAChoice) {
    struct Case {
        const char* name;
        std::function<QCoro::Task<>()> open;
        std::function<bool()> ready;  // its rows are shown
        std::function<void()> choose;
    };
    // The cases hold this by reference; it is set back to 0 before each opening.
    int choices = 0;  // the choices handed over
    auto memberDialog = [&] { return window.findChild<SelectMemberDialog*>(); };
    auto shiftClose = [&]() -> QWidget* {
        QWidget& scope = core_module::keyboardFocusScope(window);
        // The scope is the window itself when no dialog is open, so there is no close button to
        // look for yet.
        if (&scope == &window) return nullptr;
        for (auto* button : scope.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Close") && button->isVisible()) return button;
        return nullptr;
    };
    auto refundDialog = [&] { return window.findChild<RefundChangeQuantityDialog*>(); };
    auto staffDialog = [&] { return window.findChild<SalesPersonDialog*>(); };
    const Case cases[] = {
        {"Select Customer",
         [&] { return SelectMemberDialog::show(true, [&](const MemberEntity&, bool) { ++choices; }); },
         [&] { return memberDialog() && !memberDialog()->rows().isEmpty(); },
         [&] {
             // A row can exist before it is laid out, and the centre of an empty rectangle is no
             // place to click. A failed assertion here leaves only this lambda; the focus check
             // after it still runs.
             QWidget* row = memberDialog()->rows().front();
             ASSERT_TRUE(eventually([&] { return row->isVisible() && !row->rect().isEmpty(); }));
             QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
         }},
        {"Select Employee",
         [&]() -> QCoro::Task<> { choices += (co_await SalesPersonDialog::open()).has_value(); },
         [&] { return staffDialog() && !staffDialog()->table()->gridRows().isEmpty(); },
         [&] { staffDialog()->table()->grid()->tapRow(0); }},
        {"the refund's quantity",
         [&] { return RefundChangeQuantityDialog::open(focusTestRefundParams(choices)); },
         [&] { return refundDialog() != nullptr; },
         [&] {
             refundDialog()->pressKey(QStringLiteral("2"));
             refundDialog()->confirm();
         }},
        // as the shift's report and detail dialogs open: closed by its button, pressed with Space
        {"a shift dialog", [&] { return presentShiftHandoverDialog(focusTestShiftBox(choices)); },
         [&] { return shiftClose() != nullptr; },
         [&] {
             ASSERT_TRUE(tabOnTo(shiftClose()));
             press(Qt::Key_Space);
         }},
        // the cart's date, as its date row opens it: a day moved to and taken with Enter
        {"the cart's date",
         [&]() -> QCoro::Task<> {
             const QDate today = QDate::currentDate();
             choices +=
                 (co_await core_module::showCalendarView(navigator->rootContext(), today, today)).has_value();
         },
         [&] { return calendar() != nullptr; },
         [&] {
             // QCalendarWidget shows its days in an inner table view, and that view is what takes
             // the arrow keys.
             auto* days = calendar()->calendar()->findChild<QTableView*>();
             ASSERT_TRUE(tabOnTo(days));
             press(Qt::Key_Right);
             press(Qt::Key_Return);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool chosen : {false, true}) {
            SCOPED_TRACE(chosen ? "a choice" : "Escape");
            choices = 0;
            // Each round starts on the opener, since that is the widget the dialog has to give the
            // keyboard back to.
            opener->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), opener);
            // The task starts at once and stays suspended while the dialog is open, so it is kept
            // here and not awaited yet; waiting now would leave nobody to press the keys. The
            // lambda it runs from stays alive in `cases`.
            auto task = c.open();
            ASSERT_TRUE(eventually([&] {
                // A dialog closed in the round before may still wait for its deferred deletion,
                // and findChild would then return that old one. Delivering the deletions first
                // leaves only the new dialog to be found.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return c.ready();
            }));
            // Lets work queued while opening finish before the first key or click.
            ASSERT_TRUE(testing::spinPastQueued());
            if (chosen) {
                c.choose();
            } else {
                press(Qt::Key_Escape);
            }
            EXPECT_TRUE(backOnOpener()) << "the focus on " << focusName();
            // Some choices are counted only when the opening coroutine resumes after its dialog,
            // as for the employee and the date, so the count is read after this.
            await(std::move(task));
            // Escape must hand over nothing, and a choice must be handed over once, not twice.
            EXPECT_EQ(choices, chosen ? 1 : 0);
        }
    }
}

}  // namespace
}  // namespace pos_module
