/*
 * Checks what the user sees, and what the caller gets back, when a customer's credit limit is
 * checked. Each test goes through check(): it awaits the server's answer, starts
 * showCreditLimitFailure() on the window, lets the test act on the open dialog if there is one,
 * and waits for the result. A test changes the server's answer beforehand with answerCheckWith();
 * without that the dev server's own data answers.
 */
#include "erp_module/src/sales_document/credit_limit_result.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/test/erp_api_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace erp_module::test {
namespace {

using pavu_test::await;

void creditLimitClick(QWidget* w) {
    ASSERT_NE(w, nullptr);
    const QPoint centre = w->rect().center();
    // The click goes to the innermost child at the centre, as a real mouse press would, with the
    // point mapped into that child's coordinates. Where no child lies there, the widget itself
    // takes it.
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// What was queued so far has run, and closed dialogs are deleted.
void creditLimitSettle() {
    pavu_test::drainPostedEvents();
    // Deferred deletes are not handled by ordinary event processing outside an event loop, so they
    // are sent explicitly. Without this a closed dialog could still be found among the window's
    // children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The name may belong to the text view itself or to a widget around it, such as a button; in the
// second case the first text view inside is read. If neither is found the result is a null string.
QString creditLimitText(QWidget* dialog, const char* name) {
    auto* view = dialog->findChild<core_module::TextView*>(name);
    if (view) return view->text();
    auto* holder = dialog->findChild<QWidget*>(name);
    auto* inner = holder ? holder->findChild<core_module::TextView*>() : nullptr;
    return inner ? inner->text() : QString();
}

class CreditLimitResultTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        core_module::R::setColorThemeExtension({core_module::R::baseThemeColors()[0]});
        window.resize(1280, 900);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    std::vector<core_module::DialogRoute*> dialogs() const {
        std::vector<core_module::DialogRoute*> open;
        // A popped route can remain a child of the window until it is deleted, so only routes not
        // yet popped count as open.
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped()) open.push_back(route);
        return open;
    }
    // Runs the handling of the next check's answer while `act` answers the dialog, if any.
    CreditLimitResult check(const std::function<void(core_module::DialogRoute*)>& act) {
        auto answer = await(customerCreditLimitCheck(*api, 30418, std::nullopt, "SO-1", "1200"));
        std::optional<CreditLimitResult> result;
        // The coroutine gets everything as parameters, which are stored in its own frame and so
        // outlast a suspension. Captures would live in the lambda object instead. The result
        // pointer refers to a local of check(), which therefore must not return while the handling
        // can still write to it.
        auto handled = [](ErpResult<CustomerCreditLimitEntity> r, QWidget* w,
                          std::optional<CreditLimitResult>* out) -> QCoro::Task<> {
            *out = co_await showCreditLimitFailure(std::move(r), w);
        };
        auto task = handled(std::move(answer), &window, &result);
        // The handling may open its dialog through queued events; these must run before the open
        // dialogs are counted.
        creditLimitSettle();
        const auto open = dialogs();
        if (!open.empty()) act(open.front());
        creditLimitSettle();
        // When no dialog needs an answer the result may be there already, and the wait then ends
        // at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        // The fallback is a failure with a text of its own, so a missing result matches none of
        // the expected values.
        return result.value_or(CreditLimitFailure{QString("no result")});
    }
    void answerCheckWith(const std::string& body) {
        server.clearFaults();
        server.addFault({.path = "/api/business/customerCreditLimit/check", .body = body});
    }

    QWidget window;
};

TEST_F(CreditLimitResultTest, ExceededAmountAsksAndTheAnswerDecides) {
    struct Case {
        const char* button;
        CreditLimitResult result;
    };
    const Case cases[] = {
        {"confirm", CreditLimitSuccess{}},
        {"cancel", CreditLimitCancel{}},
        {"close", CreditLimitCancel{}},  // dismissed without an answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QString content, title, confirm;
        // No answer is set up here: the dev server's own data puts this customer 1250.5 over the
        // limit for the amount of 1200.
        const auto result = check([&](core_module::DialogRoute* dialog) {
            content = creditLimitText(dialog->content(), "content");
            title = creditLimitText(dialog->content(), "title");
            confirm = creditLimitText(dialog->content(), "confirm");
            // The cancel button is what sets this question apart from the plain notice in the
            // refusal test, where it must be missing.
            EXPECT_NE(dialog->content()->findChild<QWidget*>("cancel"), nullptr);
            creditLimitClick(dialog->content()->findChild<QWidget*>(c.button));
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(title, "Warning");
        EXPECT_EQ(confirm, "Proceed");
        EXPECT_EQ(content, "The customer's credit limit exceeded by" +
                               core_module::MoneyFormatter::format("1250.5") + ". Confirm to proceed?");
        // The check above uses the same formatter as the dialog may, so the grouped digits are
        // also compared literally.
        EXPECT_TRUE(content.contains("1,250.5"));
        EXPECT_TRUE(dialogs().empty());
    }
}

TEST_F(CreditLimitResultTest, RefusalIsShownOnceAndFailsWithoutAMessage) {
    for (const char* message : {"The customer is over the credit limit", "Credit limit reached for Baraka"}) {
        SCOPED_TRACE(message);
        answerCheckWith(std::string(R"({"code":"400005300","message":")") + message + R"(","info":null})");
        int shown = 0;
        QString content;
        // the result comes without waiting for the dialog: it is still open when the check is done
        const auto result = check([&](core_module::DialogRoute* dialog) {
            shown = static_cast<int>(dialogs().size());
            content = creditLimitText(dialog->content(), "content");
            EXPECT_EQ(creditLimitText(dialog->content(), "title"), "Warning");
            EXPECT_EQ(creditLimitText(dialog->content(), "confirm"), "Okay");
            EXPECT_EQ(dialog->content()->findChild<QWidget*>("cancel"), nullptr);
        });
        // The dialog has already shown the server's text, so the failure comes back empty and the
        // caller has no message to show a second time.
        EXPECT_EQ(result, CreditLimitResult(CreditLimitFailure{}));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(content, message);
        // The notice was left open on purpose. It must be closed before the next message, or the
        // next round would count two dialogs.
        creditLimitClick(dialogs().front()->content()->findChild<QWidget*>("confirm"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs().empty(); }, 10000));
    }
}

TEST_F(CreditLimitResultTest, OtherRoadsShowNothing) {
    struct Case {
        const char* name;
        std::string body;
        CreditLimitResult result;
    };
    // A different error code opens no dialog but hands its message to the caller. A record that
    // reports no excess is a success, and so is a successful answer with no record at all.
    const Case cases[] = {
        {"another failure", R"({"code":"500200","message":"Customer not found","info":null})",
         CreditLimitFailure{QString("Customer not found")}},
        {"within the limit", R"({"code":"1","message":"","info":{"usedAmount":"98750"}})",
         CreditLimitSuccess{}},
        {"no record", R"({"code":"1","message":"","info":null})", CreditLimitSuccess{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerCheckWith(c.body);
        bool asked = false;
        EXPECT_EQ(check([&](core_module::DialogRoute*) { asked = true; }), c.result);
        EXPECT_FALSE(asked);
    }
}

}  // namespace
}  // namespace erp_module::test
