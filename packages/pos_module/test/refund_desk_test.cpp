// The desktop refund state: the line state of a chosen order (starting quantities, totals, the
// checks before a refund and the copy handed over), the refund type choice and the retail
// cancellation dialog.
#include "pos_module/src/screen/refund/refund_cubit.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/refund/refund_type_view.h"
#include "pos_module/src/screen/refund/retail_cancel_order_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tests/support/await_task.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using core_module::QuantityElement;
using data_module::OrderDetailEntity;
using data_module::OrderDetailInfoList;
using Selections = std::vector<data_module::RefundPromotionSerialSelection>;

// Prices stay fixed whatever quantity is sold: 10.10 per unit, 30.3 for the whole line and a
// coupon of 1. The expected totals below depend on them: one unit gives 10.10 - 1 = 9.1, and a
// full line of three gives 30.3 - 3 = 27.3.
OrderDetailInfoList rdLine(int64_t id, const char* sold) {
    OrderDetailInfoList line;
    line.id = id;
    line.goodsName = "Line " + std::to_string(id);
    line.nums = QuantityElement::from(sold);
    line.couponAmount = "1";
    line.finalPriceIncludingTax = "10.10";
    line.finalPriceTaxIncluded = "30.3";
    return line;
}

OrderDetailInfoList rdSerialLine(int64_t id, std::vector<std::string> serials) {
    // The count is taken before the move below empties the vector, so the sold quantity equals the
    // number of serials.
    auto line = rdLine(id, std::to_string(serials.size()).c_str());
    line.isSerial = true;
    line.serial = std::move(serials);
    return line;
}

OrderDetailInfoList rdBundleLine(int64_t id, const char* sold) {
    auto line = rdLine(id, sold);
    line.promotionActType = 1;
    data_module::PromotionBundledItem item;
    item.id = 900 + id;
    item.name = "Mug";
    item.qty = 1;
    item.serial = std::vector<std::string>{"M1", "M2", "M3"};
    data_module::PromotionItem promotion;
    promotion.bundledItems = std::vector<data_module::PromotionBundledItem>{item};
    line.promotionBundledSale = promotion;
    return line;
}

// The defaults (type 1, order status 2, payment status 2) make an order that is neither a credit
// nor a pre-sale order with a balance due. A refundStatus other than 0 stands for an order already
// refunded.
OrderDetailEntity rdOrder(std::vector<OrderDetailInfoList> lines, int64_t refundStatus = 0) {
    OrderDetailEntity order;
    data_module::OrderDetailForm form;
    form.id = 5001;
    form.number = "SO-5001";
    form.customerName = "Amina";
    form.refundStatus = refundStatus;
    form.orderType = 1;
    form.orderStatus = 2;
    form.paymentStatus = 2;
    form.paidDepositAmount = "40";
    form.balanceDueAmount = "60";
    order.form = form;
    order.infoList = std::move(lines);
    return order;
}

// Takes the order by value, so the caller's order keeps its codes. The form must be present,
// because it is dereferenced unchecked.
OrderDetailEntity rdWith(OrderDetailEntity order, int64_t orderType, int64_t orderStatus,
                         int64_t paymentStatus) {
    order.form->orderType = orderType;
    order.form->orderStatus = orderStatus;
    order.form->paymentStatus = paymentStatus;
    return order;
}

// Keys the serials by line id, so each line needs an id and the order needs its list. The entries
// start unselected; tests mark the ones they want to refund.
RefundSerialMap rdSerialMap(const OrderDetailEntity& order) {
    RefundSerialMap map;
    for (const auto& line : *order.infoList) map[*line.id] = RefundCubit::toRefundSerials(line.serial);
    return map;
}

// A tap on a shared button or tap area, through its tap guard.
void rdPress(QWidget* control) {
    // qobject_cast gives null for a null control or another widget type; only a non-null control
    // is then searched for a tap area inside it. A failed ASSERT returns from this helper alone,
    // not from the calling test.
    auto* area = qobject_cast<zu_devora_zar::SingleGestureDetector*>(control);
    if (!area && control) area = control->findChild<zu_devora_zar::SingleGestureDetector*>();
    ASSERT_TRUE(area);
    area->tap();
}

TEST(RefundLineState, ALoadedOrderStartsAtFullQuantities) {
    auto presale = rdLine(4, "2");
    presale.promotionActType = 5;
    struct Case {
        const char* name;
        OrderDetailEntity order;
        RefundQuantityMap quantities;
        RefundTotals totals;
        RefundPromotionSerialMap promotions;
    };
    // In the fresh order all three counted lines are whole, so the amount uses the line price: 3 x
    // 30.3 = 90.9, less a coupon of 1 for each of 7 units, gives 83.9. The line with id 0 and
    // quantity -1 appears in neither the map nor the sums. The bundle sold twice preselects its
    // first two serials. The pre-sale order reports 40, its paid deposit, instead of a sum over
    // lines.
    const std::vector<Case> cases = {
        {"fresh order",
         rdOrder({rdLine(1, "3"), rdSerialLine(2, {"A", "B"}), rdBundleLine(3, "2"), rdLine(0, "-1")}),
         {{1, "3"}, {2, "2"}, {3, "2"}},
         {"7", "7", "83.9"},
         {{3, {{.id = 903, .serials = {"M1", "M2"}}}}}},
        {"refunded order", rdOrder({rdLine(1, "3")}, 1), {}, {}, {}},
        {"pre-sale with a balance due",
         rdWith(rdOrder({presale, rdLine(5, "1.5")}), 1, 1, 1),
         {{4, "2"}, {5, "1.5"}},
         {"3.5", "0", "40"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state = RefundCubit::buildRefundQuantityState(&c.order, rdSerialMap(c.order));
        EXPECT_EQ(state.refundQuantityMap, c.quantities);
        EXPECT_EQ(state.totals, c.totals);
        EXPECT_EQ(state.promotionSerialMap, c.promotions);
        for (const auto& [id, serials] : state.totalSerialMap) {
            // Lines without serials hold no list to check, and a refunded order is not expected to
            // preselect anything.
            if (!serials || c.order.form->refundStatus != 0) continue;
            for (const auto& serial : *serials) EXPECT_TRUE(serial.isSelected) << id;
        }
    }
    // A null order is valid input and gives an empty state with default totals.
    const auto none = RefundCubit::buildRefundQuantityState(nullptr, {});
    EXPECT_TRUE(none.refundQuantityMap.empty());
    EXPECT_EQ(none.totals, RefundTotals{});
}

TEST(RefundLineState, TotalsAreExactSumsThatSkipEntriesAboveTheSoldQuantity) {
    const auto order = rdOrder({rdLine(1, "3"), rdLine(2, "2")});
    struct Case {
        const char* name;
        RefundQuantityMap quantities;
        RefundTotals totals;
    };
    const std::vector<Case> cases = {
        {"one unit", {{1, "1"}}, {"1", "1", "9.1"}},
        {"whole line", {{1, "3"}}, {"3", "3", "27.3"}},
        {"above the sold quantity", {{1, "4"}, {2, "1"}}, {"1", "1", "9.1"}},
        {"a line not in the order", {{77, "1"}}, {"0", "0", "0"}},
        {"zero", {{1, "0"}}, {"0", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefundCubit::computeRefundTotals(&order, c.quantities), c.totals);
    }
    // Without an order there are no prices to look up, so the quantities are ignored and the
    // totals keep their defaults.
    EXPECT_EQ(RefundCubit::computeRefundTotals(nullptr, {{1, "1"}}), RefundTotals{});
}

TEST(RefundLineState, LineChangesFollowTheOrderClass) {
    struct Case {
        const char* name;
        OrderDetailEntity order;
        bool accepts;
        bool credit;
        bool presale;
    };
    auto presaleLine = rdLine(1, "1");
    presaleLine.promotionActType = 5;
    // Both balance-due cases use status 1 and payment 1, yet only the credit order (type 3)
    // refuses line changes. The pre-sale order is recognised with a line whose promotion type is 5
    // and still accepts them. The finished credit order shows that type 3 alone does not block
    // changes.
    const std::vector<Case> cases = {
        {"not yet refunded", rdOrder({rdLine(1, "1")}), true, false, false},
        {"refunded", rdOrder({rdLine(1, "1")}, 1), false, false, false},
        {"credit with a balance due", rdWith(rdOrder({rdLine(1, "1")}), 3, 1, 1), false, true, false},
        {"finished credit", rdWith(rdOrder({rdLine(1, "1")}), 3, 2, 2), true, false, false},
        {"pre-sale with a balance due", rdWith(rdOrder({presaleLine}), 1, 1, 1), true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefundCubit::acceptsLineChanges(&c.order), c.accepts);
        EXPECT_EQ(isCreditOrderWithBalance(c.order), c.credit);
        EXPECT_EQ(isPresaleOrderWithBalance(c.order), c.presale);
    }
    // An order without its form has no status to judge by, so changes are refused, as they are for
    // a null order.
    auto headless = rdOrder({rdLine(1, "1")});
    headless.form.reset();
    EXPECT_FALSE(RefundCubit::acceptsLineChanges(&headless));
    EXPECT_FALSE(RefundCubit::acceptsLineChanges(nullptr));
}

TEST(RefundLineState, TheRefundChecksStopAtTheFirstFailure) {
    // The expected messages are English, so the texts must be loaded before the checks run. Being
    // static, the result is created once and kept until the program ends.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    const auto order = rdOrder({rdLine(1, "3"), rdBundleLine(2, "3")});
    const QString fraction = QStringLiteral("Promotional products do not support decimal-quantity returns.");
    // Refunding 2 units with 1 bundled item each calls for exactly 2 serials.
    const QString count = QStringLiteral("The QTY of serial numbers for the [Mug] is 2. Please confirm.");
    struct Case {
        const char* name;
        RefundQuantityMap quantities;
        RefundPromotionSerialMap promotions;
        QString failure;  // empty: passes
    };
    // The fractional case also lacks a serial selection, so getting the fraction message proves
    // that check comes first. The plain line passes with 1.5 because the whole-number rule covers
    // promotion lines only. Too few, too many and no serials fail alike, while a quantity of 0
    // needs no selection.
    const std::vector<Case> cases = {
        {"plain line in part", {{1, "1.5"}}, {}, {}},
        {"fractional promotion line first", {{2, "1.5"}}, {}, fraction},
        {"bundle with its count", {{2, "2"}}, {{2, {{.id = 902, .serials = {"M1", "M3"}}}}}, {}},
        {"bundle one short", {{2, "2"}}, {{2, {{.id = 902, .serials = {"M1"}}}}}, count},
        {"bundle one over", {{2, "2"}}, {{2, {{.id = 902, .serials = {"M1", "M2", "M3"}}}}}, count},
        {"bundle without a selection", {{2, "2"}}, {}, count},
        {"bundle not refunded", {{2, "0"}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = RefundCubit::checkRefundLines(order, c.quantities, c.promotions);
        EXPECT_EQ(failure ? failure->message : QString(), c.failure);
    }
}

TEST(RefundLineState, TheHandedOverCopyCarriesTheRefundAndLeavesTheOrder) {
    // An add-on line sold twice with a single gift serial. Its gift cannot be split by quantity,
    // so the test covers both a partial and a full refund of the line.
    auto addOn = rdLine(4, "2");
    addOn.promotionActType = 2;
    data_module::PromotionBundledItem gift;
    gift.id = 944;
    gift.serial = std::vector<std::string>{"G1"};
    data_module::PromotionItem promotion;
    promotion.bundledItems = std::vector<data_module::PromotionBundledItem>{gift};
    addOn.promotionAddPurchase = promotion;
    const auto order =
        rdOrder({rdSerialLine(1, {"A", "B", "C"}), rdBundleLine(2, "2"), rdLine(3, "5"), addOn});
    // Kept as a separate value, so the order can be compared after refundCopy has run.
    const auto before = order;
    RefundSerialMap serials = rdSerialMap(order);
    (*serials[1])[1].isSelected = true;
    const auto copy = RefundCubit::refundCopy(order, {{1, "1"}, {2, "1"}, {3, "0"}, {4, "1"}}, serials,
                                              {{2, {{.id = 902, .serials = {"M3"}}}}, {4, {}}});
    const auto& lines = *copy.infoList;
    EXPECT_EQ(lines[0].returnNums.toJson(), "1");
    // Unselected serials become empty strings instead of being removed, so the list keeps its
    // length and B stays at index 1.
    EXPECT_EQ(*lines[0].serial, (std::vector<std::string>{"", "B", ""}));
    // Bundled serials behave differently from the line's own: the list is replaced by just the
    // selection.
    EXPECT_EQ(*lines[1].promotionBundledSale->bundledItems->at(0).serial, std::vector<std::string>{"M3"});
    EXPECT_EQ(lines[2].returnNums.toJson(), "0");
    EXPECT_TRUE(lines[3].promotionAddPurchase->bundledItems->at(0).serial->empty());  // in part: none go back
    EXPECT_FALSE(RefundCubit::isWholeOrderRefund(copy));
    EXPECT_EQ(*order.infoList->at(0).serial, *before.infoList->at(0).serial);
    EXPECT_EQ(order.infoList->at(0).returnNums.value, 0);

    const auto whole =
        RefundCubit::refundCopy(order, {{1, "3"}, {2, "2"}, {3, "5"}, {4, "2"}}, {}, {{4, {}}});
    EXPECT_TRUE(RefundCubit::isWholeOrderRefund(whole));
    EXPECT_EQ(*whole.infoList->at(3).promotionAddPurchase->bundledItems->at(0).serial,
              std::vector<std::string>{"G1"});
}

TEST(RefundTypeViewTest, StartsAtReturnAndRefundFollowsItsParentAndCountsQuickTapsOnce) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // The view captures this clock and the list below by reference. Declared before the view, they
    // outlive it, and the test moves time by hand instead of sleeping.
    std::chrono::milliseconds now{10'000};
    std::vector<int64_t> reported;
    RefundTypeView view({.onChanged = [&](int64_t type) { reported.push_back(type); },
                         .color = std::nullopt,
                         .margin = {},
                         .refundType = std::nullopt,
                         .tapClock = [&] { return now; }});
    EXPECT_EQ(view.selectedType(), 1);
    EXPECT_EQ(view.option(1)->accessibleName(), QStringLiteral("Return and Refund"));
    EXPECT_TRUE(view.option(1)->property("selected").toBool());
    view.option(2)->tap();
    now += std::chrono::milliseconds(100);
    view.option(2)->tap();  // within 150 ms: the same tap
    EXPECT_EQ(reported, std::vector<int64_t>{2});
    // The clock is now at 10300 ms, 200 ms after the ignored tap and 300 ms after the counted one,
    // so this tap falls outside the window.
    now += std::chrono::milliseconds(200);
    view.option(2)->tap();  // selected already: reported again
    EXPECT_EQ(reported, (std::vector<int64_t>{2, 2}));
    view.setRefundType(1);
    EXPECT_EQ(view.selectedType(), 1);
    // With no type given, the first option is the one selected, as at construction.
    view.setRefundType(std::nullopt);
    EXPECT_EQ(view.selectedType(), 1);
    EXPECT_FALSE(view.option(2)->property("selected").toBool());
}

class RetailCancelOrderDialogTest : public ::testing::Test, protected testing::RootWindowParts {
protected:
    // Runs before each test. JSON conversion and texts are prepared before the root window that
    // hosts the dialogs is shown.
    void SetUp() override {
        data_module::initDataJsonConvert();
        static const auto texts = testing::loadTexts("en");
        (void)texts;
        showRootWindow({1000, 800});
    }
    void TearDown() override {
        // Order matters: routes still open are popped first, then the widgets they scheduled for
        // deletion are destroyed, and only then is the navigator unregistered.
        navigator->popUntilRoot(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core_module::DI::unregister<core_module::AppNavigator>();
    }
    RetailCancelOrderDialog* shown() {
        // Destroys dialogs closed earlier but still waiting for deletion. Otherwise findChild
        // could return the previous case's dialog when show() is called in a loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RetailCancelOrderDialog* dialog = nullptr;
        // The dialog may not be in the window as soon as show() returns, so events are processed
        // until it is found. The pointer can still be null, which callers must check.
        testing::spinUntil(
            [&] { return (dialog = window.findChild<RetailCancelOrderDialog*>()) != nullptr; });
        return dialog;
    }
    // Collects labels at any depth, hidden ones included, since findChildren searches recursively
    // and ignores visibility.
    static QStringList textsOf(const QWidget& widget) {
        QStringList texts;
        for (auto* text : widget.findChildren<core_module::TextView*>()) texts << text->text();
        return texts;
    }
    // Sets the currency symbol for the lifetime of the fixture object, which is created anew for
    // each test.
    testing::ScopedSymbol symbol{testing::kenyanShillings()};
};

TEST_F(RetailCancelOrderDialogTest, ShowsItsTwoVariantsAndAnswersTheType) {
    struct Case {
        const char* name;
        OrderDetailEntity order;
        bool offersTypes;
        QStringList labels;
        bool chooseRefundOnly;
        int64_t answer;
    };
    // chooseRefundOnly may be true only where offersTypes is, because the credit variant has no
    // type view to tap. That variant still answers 1, the same as the other variant when its
    // choice is left alone.
    const std::vector<Case> cases = {
        {"credit with a balance due",
         rdWith(rdOrder({rdLine(1, "1")}), 3, 1, 1),
         false,
         {"Amount Paid", "Balance Due"},
         false,
         1},
        {"other order", rdOrder({rdLine(1, "1")}), true, {"Paid Amount to Refund:"}, true, 2},
        {"other order kept at the first type",
         rdOrder({rdLine(1, "1")}),
         true,
         {"Paid Amount to Refund:"},
         false,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The task is held while the dialog is driven and awaited only after confirm(). Awaiting
        // it here would block, since nothing would have answered the dialog yet.
        auto showing = RetailCancelOrderDialog::show(c.order);
        auto* dialog = shown();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->findChild<QWidget*>(QString::fromLatin1(RetailCancelOrderDialog::kBodyKey)));
        const auto texts = textsOf(*dialog);
        EXPECT_TRUE(texts.contains(QStringLiteral("SO-5001")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Amina")));
        for (const auto& label : c.labels) EXPECT_TRUE(texts.contains(label)) << label.toStdString();
        // The label also marks the variant, so the credit order must not show it.
        EXPECT_EQ(texts.contains(QStringLiteral("Paid Amount to Refund:")), c.offersTypes);
        EXPECT_EQ(dialog->typeView() != nullptr, c.offersTypes);
        if (c.chooseRefundOnly) dialog->typeView()->option(2)->tap();
        dialog->confirm();
        const auto answer = pavu_test::await(std::move(showing));
        EXPECT_EQ(answer, std::optional<int64_t>(c.answer));
    }
}

TEST_F(RetailCancelOrderDialogTest, ClosingAnyOtherWayAnswersNothing) {
    // The form stays, but without number and customer name. Each missing value is shown as "--",
    // hence the exact count of 2 below.
    auto headless = rdOrder({rdLine(1, "1")});
    headless.form->number.reset();
    headless.form->customerName.reset();
    for (const char* way : {"close", "Cancel", "Escape"}) {
        SCOPED_TRACE(way);
        auto showing = RetailCancelOrderDialog::show(headless);
        auto* dialog = shown();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(textsOf(*dialog).count(QStringLiteral("--")), 2);
        const std::string how = way;
        if (how == "close") {
            auto* close =
                dialog->findChild<QWidget*>(QString::fromLatin1(RetailCancelOrderDialog::kCloseKey));
            ASSERT_TRUE(close);
            rdPress(close);
        } else if (how == "Cancel") {
            QWidget* cancel = nullptr;
            // The button is found by its accessible name; if several widgets carried that name,
            // the last one would be used.
            for (auto* w : dialog->findChildren<QWidget*>())
                if (w->accessibleName() == QStringLiteral("Cancel")) cancel = w;
            ASSERT_TRUE(cancel);
            rdPress(cancel);
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
        // An empty optional keeps a dismissed dialog distinct from a confirmed one, which answers
        // type 1 or 2.
        EXPECT_EQ(pavu_test::await(std::move(showing)), std::nullopt);
    }
}

}  // namespace
}  // namespace pos_module
