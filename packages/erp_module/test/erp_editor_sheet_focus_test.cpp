// The invoice editor's pickers by keyboard alone, over tools/devserver: each field's sheet or
// calendar opened with Enter, closed with Escape and again by a choice, and the keyboard back on the
// field that opened it each time.

#include "core_module/src/ui/accessibility/accessible_controls.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/calendar/pavu_calendar_view.h"
#include "erp_module/src/invoice/bloc/invoice_edit_bloc.h"
#include "erp_module/src/invoice/screen/invoice_edit_page.h"
#include "erp_module/src/invoice/widget/invoice_edit_form_section.h"
#include "erp_module/test/erp_invoice_edit_fixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

namespace erp_module::test {
namespace {

class EditorSheetFocusTest : public InvoiceDetailTest {
protected:
    void SetUp() override {
        InvoiceDetailTest::SetUp();
        core_module::installAccessibleControls();
        window.resize(480, 1400);
    }
    void TearDown() override {
        delete page;
        page = nullptr;
        InvoiceDetailTest::TearDown();
    }
    void openEditor() {
        page = new InvoiceEditPage(InvoiceEditIdParams{7240}, nullptr, &window);
        page->resize(window.size());
        page->show();
        page->raise();
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            return *page->bloc().runningHandlers() == 0 &&
                   page->bloc().state().pageStatus == core_module::DataLoadingStatus::success;
        }));
        pavu_test::drainPostedEvents();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget* field(const QString& label) const { return page->formSection()->field(label); }
    void press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key);
    }
    // Tab from where the focus is until `target` has it (a sheet's rows may come well after it opens);
    // false when it never did.
    bool tabOnTo(const std::function<QWidget*()>& target) {
        auto reached = [&] {
            QWidget* wanted = target();
            return wanted && QApplication::focusWidget() == wanted;
        };
        return pavu_test::spinUntil([&] {
            if (!reached()) press(Qt::Key_Tab);
            return reached();
        });
    }
    // The shown stop named `name` of the open sheet.
    QWidget* sheetRow(const QString& name) {
        QWidget& scope = core_module::keyboardFocusScope(window);
        if (&scope == &window) return nullptr;
        for (auto* w : scope.findChildren<QWidget*>())
            if (w->accessibleName() == name && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) return w;
        return nullptr;
    }
    bool anyLayerOpen() { return &core_module::keyboardFocusScope(window) != &window; }
    // Into the sheet's list (one Tab stop) and Down until the row `name` has the focus.
    bool downTo(const QString& name) {
        auto inCards = [] {
            for (const QWidget* up = QApplication::focusWidget(); up; up = up->parentWidget())
                if (up->property(core_module::kCardListProperty).toBool()) return true;
            return false;
        };
        if (!tabOnTo([&]() -> QWidget* { return inCards() ? QApplication::focusWidget() : sheetRow(name); }))
            return false;
        return pavu_test::spinUntil([&] {
            if (QApplication::focusWidget() != sheetRow(name)) press(Qt::Key_Down);
            return QApplication::focusWidget() == sheetRow(name);
        });
    }
    // Presses `key` on the focused field until a layer opens: a tap area drops a press that comes
    // within its interval of the last one, and takes the next; the layer opens within the press.
    bool openBy(Qt::Key key) {
        return pavu_test::spinUntil([&] {
            if (!anyLayerOpen()) press(key);
            return anyLayerOpen();
        });
    }
    // The field `label` has the keyboard again (itself, or the one shown anew in its place).
    bool backOn(const QString& label) {
        return pavu_test::spinUntil(
            [&] { return !anyLayerOpen() && QApplication::focusWidget() == field(label); });
    }
    static std::string focusName() {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus) return "nothing";
        return (focus->accessibleName().isEmpty() ? focus->objectName() : focus->accessibleName())
            .toStdString();
    }

    InvoiceEditPage* page = nullptr;
};

TEST_F(EditorSheetFocusTest, EachPickerOpenedByEnterGivesTheKeyboardBackToItsFieldOnEscapeAndOnAChoice) {
    struct Case {
        const char* field;
        const char* row;     // a row of its sheet that tells it is open
        const char* choice;  // chosen with Enter; null: the calendar, whose Enter picks the day
        const char* shown;   // what the field shows after the choice
    };
    const Case cases[] = {
        {"Payment Terms", "60 days", "60 days", "60 days"},
        {"Salesperson", "Brian Mwangi", "Brian Mwangi", "Brian Mwangi"},
        {"eTIMS Payment Type", "07-MOBILE MONEY", "07-MOBILE MONEY", "07-MOBILE MONEY"},
        {"Date", nullptr, nullptr, nullptr},
    };
    openEditor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const QString label = QString::fromLatin1(c.field);
        ASSERT_TRUE(tabOnTo([&] { return field(label); }));
        auto opened = [&] {
            return pavu_test::spinUntil([&] {
                if (!c.row)
                    return core_module::keyboardFocusScope(window)
                               .findChild<core_module::PavuCalendarView*>() != nullptr;
                return sheetRow(QString::fromLatin1(c.row)) != nullptr;
            });
        };

        // Escape: nothing chosen, the keyboard back on the field
        ASSERT_TRUE(openBy(Qt::Key_Return));
        ASSERT_TRUE(opened());
        press(Qt::Key_Escape);
        EXPECT_TRUE(backOn(label)) << "the focus on " << focusName();

        // a choice: the field shows it and has the keyboard back
        ASSERT_TRUE(openBy(Qt::Key_Return));
        ASSERT_TRUE(opened());
        const QString before = page->formSection()->valueOf(label);
        if (c.choice) {
            ASSERT_TRUE(downTo(QString::fromLatin1(c.choice)));
        } else {
            auto* calendar =
                core_module::keyboardFocusScope(window).findChild<core_module::PavuCalendarView*>();
            ASSERT_NE(calendar, nullptr);
            auto* days = calendar->calendar()->findChild<QTableView*>();
            ASSERT_TRUE(tabOnTo([&] { return days; }));
            press(Qt::Key_Right);
        }
        press(Qt::Key_Return);
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            const QString now = page->formSection()->valueOf(label);
            return c.shown ? now == QString::fromLatin1(c.shown) : now != before;
        })) << page->formSection()->valueOf(label).toStdString();
        EXPECT_TRUE(backOn(label)) << "the focus on " << focusName();
    }
}

}  // namespace
}  // namespace erp_module::test
