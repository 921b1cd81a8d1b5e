/*
 * Checks two widgets of the sales detail page: the dialog that asks for a void reason and the list
 * of related documents. The dialog tests go through `answer`, which opens the dialog, lets a
 * callback operate it and returns what the awaiting caller received. The list tests build a view
 * from JSON records, read its cards by object name and tap them to see which route is pushed on
 * the fixture's navigator.
 */
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_order_invalid_tip_dialog.h"
#include "erp_module/test/erp_sales_detail_fixture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPlainTextEdit>

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

class SaleOrderInvalidTipDialogTest : public SalesDetailTest {
protected:
    // Opens the dialog, lets `act` answer it and hands back what the opener received.
    std::optional<SaleOrderInvalidAnswer> answer(const std::function<void(SaleOrderInvalidTipDialog*)>& act) {
        // shared: a dialog left open answers after this returns
        auto received = std::make_shared<std::optional<std::optional<SaleOrderInvalidAnswer>>>();
        // The result goes in as a parameter and not as a capture: a coroutine copies its
        // parameters into its own frame, while captures stay in the lambda object, which may be
        // gone when the dialog answers late.
        auto opening =
            [](std::shared_ptr<std::optional<std::optional<SaleOrderInvalidAnswer>>> out) -> QCoro::Task<> {
            *out = co_await SaleOrderInvalidTipDialog::show();
        };
        auto task = opening(received);
        auto* route = waitDialog();
        EXPECT_NE(route, nullptr);
        // The expectation above does not stop the function, so this return keeps the null route
        // from being used.
        if (!route) return std::nullopt;
        auto* dialog = qobject_cast<SaleOrderInvalidTipDialog*>(route->content());
        EXPECT_NE(dialog, nullptr);
        act(dialog);
        EXPECT_TRUE(pavu_test::spinUntil([&] { return received->has_value(); }));
        // Flattens two levels. The outer optional says whether the dialog has answered, the inner
        // one is empty when it closed without an answer. Both come back as nullopt, and the
        // expectation above tells them apart.
        return received->value_or(std::nullopt);
    }
    static void press(QWidget* button) {
        ASSERT_NE(button, nullptr);
        erpClick(button);
    }
};

TEST_F(SaleOrderInvalidTipDialogTest, AReasonComesBackExactlyAsTyped) {
    // Nothing is trimmed: three spaces count as a reason, and the line break at the end has to
    // survive.
    for (const QString& reason : {QStringLiteral("   "), QStringLiteral("Wrong goods\nsecond line\n"),
                                  QStringLiteral("Customer cancelled")}) {
        SCOPED_TRACE(reason.toStdString());
        const auto received = answer([&](SaleOrderInvalidTipDialog* dialog) {
            dialog->reasonField()->setPlainText(reason);
            press(dialog->confirmButton());
        });
        ASSERT_TRUE(received && received->isRight());
        EXPECT_EQ(received->right(), reason);
        // The old dialog must be gone before the next round, or waitDialog could return it in
        // place of the new one.
        ASSERT_TRUE(pavu_test::spinUntil([&] { return openDialogs().empty(); }));
    }
}

TEST_F(SaleOrderInvalidTipDialogTest, AnEmptyReasonIsRefusedEachTime) {
    const auto received = answer([&](SaleOrderInvalidTipDialog* dialog) {
        EXPECT_EQ(dialog->reasonField()->placeholderText(), "Enter the reason");
        // The second tap shows that a refusal leaves the dialog usable. The toast is cleared
        // first, since the text of the first refusal would otherwise satisfy the wait at once.
        for (int tap = 0; tap < 2; ++tap) {
            clearToast();
            press(dialog->confirmButton());
            EXPECT_TRUE(pavu_test::spinUntil([] { return transferStockToastText() == "Enter the reason"; }));
            EXPECT_EQ(openDialogs().size(), 1u);
        }
        dialog->reasonField()->setPlainText("x");
        press(dialog->confirmButton());
    });
    ASSERT_TRUE(received && received->isRight());
    EXPECT_EQ(received->right(), "x");
}

// There are three outcomes to keep apart: right is a confirmed reason, left an explicit no, and
// nullopt a dialog dismissed without an answer. Text typed before a no is dropped.
TEST_F(SaleOrderInvalidTipDialogTest, CancelAndTheHeadersCloseSayNoATapOutsideSaysNothing) {
    for (const bool header : {false, true}) {
        SCOPED_TRACE(header);
        const auto received = answer([&](SaleOrderInvalidTipDialog* dialog) {
            dialog->reasonField()->setPlainText("typed");
            press(header ? dialog->closeButton() : dialog->cancelButton());
        });
        ASSERT_TRUE(received && received->isLeft());
    }
    const auto outside = answer([&](SaleOrderInvalidTipDialog*) {
        auto* route = openDialogs().front();
        // The click goes to the route, not to the dialog inside it, and the point near the corner
        // lies outside the dialog's content.
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(2, 2));
    });
    EXPECT_FALSE(outside);
    // the texts it shows
    const auto texts = answer([&](SaleOrderInvalidTipDialog* dialog) {
        QStringList shown;
        for (auto* view : dialog->findChildren<core_module::TextView*>()) shown << view->text();
        for (const char* text :
             {"Tip", "This action cannot be undone", "Void Reason", "Cancel", "Confirm Void"})
            EXPECT_TRUE(shown.contains(text)) << text;
        EXPECT_EQ(dialog->confirmButton()->accessibleName(), "Confirm Void");
        press(dialog->cancelButton());
    });
    EXPECT_TRUE(texts && texts->isLeft());
}

InvoiceRelationRecordEntity relationRecord(const char* json) {
    return InvoiceRelationRecordEntity::fromJson(Json::parse(json));
}

class RelationListViewTest : public SalesDetailTest {};

TEST_F(RelationListViewTest, CardsShowTheRightAmountAndFillAbsentFields) {
    // Total and actual differ on purpose. The receipt must show its total, 1234.5 and not 9, while
    // the delivery must show its actual, 29 and not 9. The third record has no currency code, so
    // its amount stands without a prefix, and its missing name and number become "--".
    const List<InvoiceRelationRecordEntity> records = {
        relationRecord(
            R"({"type":"FN_RECEIPT_ORDER","name":"Receipt","id":1,"number":"RC1","timeStr":"03/12/2026",
                           "foreignCurrencyCode":"USD","total":"1234.5","actual":"9"})"),
        relationRecord(R"({"type":"SO_SALE_OUTBOUND_ORDER","name":"Delivery","id":2,"number":"SOO1",
                           "foreignCurrencyCode":"USD","total":"9","actual":"29"})"),
        relationRecord(R"({"type":"FN_SALE_ORDER_INVOICE","id":3,"actual":"40.6"})"),
    };
    RelationListView view(records);
    view.resize(400, 600);
    view.show();
    ASSERT_EQ(view.cards().size(), 3u);
    const auto textOf = [&](std::size_t card, const char* name) {
        auto* text = view.cards()[card]->findChild<core_module::TextView*>(name);
        return text ? text->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(textOf(0, "relationAmount"), "USD" + core_module::MoneyFormatter::format("1234.5"));
    EXPECT_EQ(textOf(0, "relationName"), "Receipt");
    EXPECT_EQ(textOf(0, "relationTime"), "03/12/2026");
    EXPECT_EQ(textOf(1, "relationAmount"), "USD" + core_module::MoneyFormatter::format("29"));
    EXPECT_EQ(textOf(1, "relationTime"), "--");
    EXPECT_EQ(textOf(2, "relationAmount"), core_module::MoneyFormatter::format("40.6"));
    EXPECT_EQ(textOf(2, "relationName"), "--");
    EXPECT_EQ(textOf(2, "relationNumber"), "--");
    EXPECT_EQ(view.cards()[0]->accessibleName(), "Receipt RC1");

    // The same view is emptied, so this also checks that the old cards are removed when the empty
    // text takes their place.
    view.setRecords({});
    EXPECT_TRUE(view.cards().empty());
    auto* empty = view.findChild<core_module::ListEmptyView*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "Nothing to see here.");
}

TEST_F(RelationListViewTest, ACardOpensItsTypesDetailAndOthersOpenNothing) {
    // An absent route means that the card leads nowhere. That holds for a type without a detail
    // page and also for a known type whose record has no id, as the last row shows.
    struct Case {
        const char* json;
        std::optional<QString> route;
        std::optional<QString> args;
    };
    const Case cases[] = {
        {R"({"type":"SO_SALE_ORDER","id":7001})", kSalesOrdersDetailRouteName,
         "SalesOrdersDetailRouteArgs{id: 7001, type: SO_SALE_ORDER, key: null}"},
        {R"({"type":"SO_SALE_OUTBOUND_ORDER","id":7101})", kDeliveryOrderDetailRouteName,
         "DeliveryOrderDetailRouteArgs{id: 7101, key: null}"},
        {R"({"type":"FN_SALE_ORDER_INVOICE","id":7201})", kInvoiceDetailRouteName,
         "InvoiceDetailRouteArgs{id: 7201, key: null}"},
        {R"({"type":"FN_RECEIPT_ORDER","id":7301})", kReceivePaymentDetailRouteName,
         "ReceivePaymentDetailRouteArgs{id: 7301, key: null}"},
        {R"({"type":"SO_SALE_RETURN_ORDER","id":7401})", std::nullopt, std::nullopt},
        {R"({"type":"FN_RECEIPT_ORDER"})", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        RelationListView view({relationRecord(c.json)});
        view.show();
        ASSERT_EQ(view.cards().size(), 1u);
        auto* card = qobject_cast<zu_devora_zar::SingleGestureDetector*>(view.cards()[0]);
        ASSERT_NE(card, nullptr);
        const auto route = RelationListView::routeOf(view.records()[0]);
        EXPECT_EQ(route.has_value(), c.route.has_value());
        if (route) {
            EXPECT_EQ(route->routeName(), *c.route);
            EXPECT_EQ(route->args()->toString(), *c.args);
        }
        // Remembered so that each row can prove that it leaves the navigator as it found it; the
        // next row relies on that.
        const QString before = topRoute();
        card->tap();
        if (c.route) {
            // a sales order opens its detail even over the same detail
            ASSERT_TRUE(
                pavu_test::spinUntil([&] { return topRoute() == *c.route && root->stack().size() > 5; }));
            navigator->pop();
        } else {
            // Such a card has no tap handler at all, rather than one that does nothing.
            EXPECT_FALSE(card->hasOnTap());
        }
        EXPECT_EQ(topRoute(), before);
    }
}

}  // namespace
}  // namespace erp_module::test
