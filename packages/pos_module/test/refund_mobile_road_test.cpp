// The whole narrow refund road in a narrow window, through the application's own routes, against
// tools/devserver's shipped seed and the real sync worker (the store's payment methods): two lines
// ticked, Return, one quantity changed, Submit, the phone payment with one line entered on the
// amount page, Check Out, the result page, and the lists again with the saved refund.
#include "pos_module/test/refund_pay_fixture.h"

#include "pos_module/test/home_route_binding.h"

#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/app_router.h"
#include "core_module/src/router/router_view.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/primary_button.h"
#include "pos_module/src/router/pos_router_binding.h"
#include "pos_module/src/screen/payment_result/page/payment_result_page.h"
#include "pos_module/src/screen/refund/amount_input/input_refund_amount_page.h"
#include "pos_module/src/screen/refund/pay/refund_pay_page.h"
#include "pos_module/src/screen/refund/pay/refund_payment_mobile_layout.h"
#include "pos_module/src/screen/refund_edit/pos_refund_edit_page.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_page.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_select_page.h"
#include "pos_module/src/screen/settlement/payment/payment_cell.h"
#include "pos_module/src/screen/settlement/sections/settlement_payment_section.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/cell/quantity_step_button.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>

#include <optional>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

namespace pos_module::refund_pay_test {
namespace {

constexpr const char* kRoadSaleRecordPath = "/api/pos/posOrder/order/record";
constexpr const char* kRoadRefundRecordPath = "/api/pos/posOrder/return/record";
constexpr const char* kRoadSale = "60513";  // the seed's sale of three bottles of oil and two phones

void roadTap(QWidget* widget) {
    ASSERT_TRUE(widget);
    if (auto* button = qobject_cast<core_module::detail::ButtonBox*>(widget)) {
        button->gestureDetector()->tap();
        return;
    }
    auto* tap = qobject_cast<zu_devora_zar::SingleGestureDetector*>(widget);
    if (!tap) tap = widget->findChild<zu_devora_zar::SingleGestureDetector*>();
    ASSERT_TRUE(tap);
    tap->tap();
}

class RefundMobileRoadTest : public RefundPayFixture {
protected:
    void SetUp() override {
        RefundPayFixture::SetUp();
        if (HasFatalFailure()) return;
        storeSeedPayments();
        users->granted = service_module::OpenUserPermission::fromCodes(
            {QStringLiteral("posRefund_see"), QStringLiteral("posRefund_refund")});
        router = std::make_shared<core_module::AppRouter>(
            std::vector<std::shared_ptr<core_module::RouterBindingBase>>{
                std::make_shared<POSRouterBinding>(), std::make_shared<testing::HomeRouteBinding>()});
        view = std::make_unique<core_module::RouterView>(router, [](std::exception_ptr) {});
        view->resize(420, 800);
        view->show();
        QApplication::setActiveWindow(view.get());
        (void)router->push(core_module::PageRouteInfo(QStringLiteral("HomeRoute")));
        navigator = std::make_shared<core_module::AppNavigator>(router);
        DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    void TearDown() override {
        core_module::ToastUtils::dismissLoading();
        if (navigator)
            while (router->stack().size() > 1) navigator->pop(std::nullopt, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view.reset();
        DI::unregister<core_module::AppNavigator>();
        RefundPayFixture::TearDown();
    }

    template <class Page>
    Page* shown() const {
        return qobject_cast<Page*>(view->currentPage());
    }
    template <class Page>
    Page* waitShown() {
        Page* page = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (page = shown<Page>()) != nullptr; })) << typeid(Page).name();
        return page;
    }
    int requestsWith(const char* path, const std::string& text) const {
        int count = 0;
        for (const auto& r : server.requests())
            count += r.path == path && r.body.find(text) != std::string::npos;
        return count;
    }
    // The place of the seed sale among the select page's groups, once its two lines show.
    static std::optional<std::size_t> roadSaleGroup(const PosRefundSelectPage& select) {
        const auto& groups = select.bloc().state().data;
        for (std::size_t i = 0; i < groups.size() && i < select.cells().size(); ++i)
            if (groups[i].orderId == kRoadSale && select.cells()[i].size() == 2) return i;
        return std::nullopt;
    }

    std::shared_ptr<core_module::AppRouter> router;
    std::unique_ptr<core_module::RouterView> view;
    std::shared_ptr<core_module::AppNavigator> navigator;
};

TEST_F(RefundMobileRoadTest, TwoLinesTickedGoBackThroughThePhonePaymentAndTheRefundJoinsItsDay) {
    (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("PosRefundSelectRoute")));
    auto* select = waitShown<PosRefundSelectPage>();
    ASSERT_TRUE(select);
    std::optional<std::size_t> group;
    ASSERT_TRUE(spinUntil([&] {
        group = roadSaleGroup(*select);
        return group && select->bloc().state().serverTime && select->returnButton();
    }));
    for (auto* cell : select->cells()[*group]) roadTap(cell->tapArea());
    ASSERT_TRUE(spinUntil([&] { return select->headers()[*group]->isTicked(); }));
    roadTap(select->returnButton());

    // the edit page: three bottles and two phones; one bottle less
    auto* edit = waitShown<PosRefundEditPage>();
    ASSERT_TRUE(edit);
    ASSERT_TRUE(
        spinUntil([&] { return edit->bloc().state().totalRefundQty == "5" && edit->lineStepper(0); }));
    edit->lineStepper(0)->minusButton()->click();
    ASSERT_TRUE(
        spinUntil([&] { return edit->bloc().state().totalRefundQty == "4" && edit->submitButton(); }));
    roadTap(edit->submitButton());

    // the phone payment: the store's cash through the amount page, then Check Out
    auto* pay = waitShown<RefundPayPage>();
    ASSERT_TRUE(pay);
    const auto& handed = pay->bloc().param();
    ASSERT_EQ(handed.orderDetail.infoList->size(), 2u);
    EXPECT_TRUE(handed.isWholeOrder);  // both lines of the sale go back, one of them in part
    EXPECT_FALSE(pay->bloc().aggregate().isFullRefund());
    ASSERT_TRUE(spinUntil([&] {
        return pay->shownLayout() == pay->mobileLayout() && pay->mobileLayout()->paymentSection() &&
               pay->mobileLayout()->paymentSection()->cells().size() == 1u;
    }));
    const std::string refundAmount = pay->bloc().state().refundAmount;
    roadTap(pay->mobileLayout()->paymentSection()->cells()[0]->methodRow());
    auto* amount = waitShown<InputRefundAmountPage>();
    ASSERT_TRUE(amount);
    roadTap(amount->confirmButton());
    ASSERT_TRUE(spinUntil([&] {
        return shown<RefundPayPage>() == pay && pay->bloc().state().payments.size() == 1u &&
               pay->mobileLayout()->checkoutButton();
    }));
    EXPECT_EQ(pay->bloc().state().payments[0].second, refundAmount);
    const int selectLoads = requestsWith(kRoadSaleRecordPath, "refundStatusList");
    roadTap(pay->mobileLayout()->checkoutButton());

    // the return order on the server, the result page in the payment's place
    ASSERT_TRUE(waitShown<PaymentResultPage>());
    const auto saved = savedBodies();
    ASSERT_EQ(saved.size(), 1u);
    const auto& lines = saved[0]["posInfoList"];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["relation"]["info"], 77101);  // the oil
    EXPECT_EQ(core_module::QuantityElement::from(lines[0]["returnNums"]).toJson(), "2");
    EXPECT_EQ(core_module::QuantityElement::from(lines[1]["returnNums"]).toJson(), "2");
    EXPECT_EQ(saved[0]["form"]["number"], "PS2403050002");
    // the select list heard of the refund and loads again
    ASSERT_TRUE(
        spinUntil([&] { return requestsWith(kRoadSaleRecordPath, "refundStatusList") > selectLoads; }));

    // back through the result and the edit page to the lists; the records show the refund in its day
    navigator->pop();
    ASSERT_TRUE(waitShown<PosRefundEditPage>());
    roadTap(shown<PosRefundEditPage>()->cancelButton());
    ASSERT_EQ(waitShown<PosRefundSelectPage>(), select);
    ASSERT_TRUE(spinUntil([&] { return roadSaleGroup(*select).has_value(); }));
    roadTap(select->refundedButton());
    auto* records = waitShown<PosRefundPage>();
    ASSERT_TRUE(records);
    const std::string day = saved[0]["form"]["time"].get<std::string>();
    ASSERT_TRUE(spinUntil([&] {
        const auto& groups = records->bloc().state().data;
        return !groups.empty() && records->cards().size() == groups.size();
    }));
    // the newest group is the refund's day, which holds the seed's refund of that day too
    const auto& first = records->bloc().state().data.front();
    EXPECT_EQ(first.datetime, day);
    ASSERT_EQ(first.orders.size(), 2u);
    EXPECT_EQ(first.orders.back().number, "PR2403050004");
    const auto& refund = first.orders.front();
    ASSERT_TRUE(refund.relationDTO);
    EXPECT_EQ(refund.relationDTO->number, "PS2403050002");
    EXPECT_EQ(requestsWith(kRoadRefundRecordPath, "\"page\":1"), 1);
}

}  // namespace
}  // namespace pos_module::refund_pay_test
