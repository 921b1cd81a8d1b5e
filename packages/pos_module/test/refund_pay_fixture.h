// The refund payment fixture shared by the refund payment tests: the settlement's real sync thread,
// database files and dev server, a second dev server the connection checker probes on 127.0.0.1
// (away: no network), and refund payment blocs whose toasts, overlay and result page are recorded.
#pragma once

#include "pos_module/test/settlement_test_fixture.h"

#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/router/route.h"
#include "data_module/src/domain/aggregate/refund_payment_parameter.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"
#include "pos_module/src/screen/refund/pay/refund_pay_bloc.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pos_module::refund_pay_test {

using namespace settlement_test;

// The tests compare these with the request's path as a whole; the query is kept apart from it, so
// an id passed as a parameter does not spoil the match.
inline constexpr const char* kRefundSavePath = "/api/pos/posOrder/return/save";
inline constexpr const char* kRefundServerTimePath = "/api/pos/posPull/serverTime";
inline constexpr const char* kRefundPointRulePath = "/api/user/pointRule/info";

// A sale line of `sold` at `price` each, `refunded` of them going back.
inline data_module::OrderDetailInfoList refundLine(int64_t id, const char* price, const char* sold,
                                                   const char* refunded) {
    // The three unit prices are equal and the tax rate is 0, so a test can work out its amounts
    // from price and quantity alone.
    data_module::OrderDetailInfoList line;
    line.id = id;
    line.goodsId = 1000 + id;
    line.goodsName = "goods " + std::to_string(id);
    line.priceIncludingTax = price;
    line.frontPriceIncludingTax = price;
    line.finalPriceIncludingTax = price;
    // The line total covers the quantity sold, not the quantity going back: "50" times "2" gives
    // 100 whatever `refunded` says.
    line.finalPriceTaxIncluded = core_module::CalculatorCore(price, 9).multiply(sold).exactText();
    line.nums = core_module::QuantityElement::from(sold);
    line.returnNums = core_module::QuantityElement::from(refunded);
    line.goodTaxRate = "0";
    return line;
}

// The sale of one line of two at 50, both going back: a refund of 100.
inline data_module::RefundPaymentParameter refundParam(
    std::vector<data_module::OrderDetailInfoList> lines = {refundLine(1, "50", "2", "2")},
    data_module::OrderDetailForm form = {}, bool wholeOrder = true) {
    // Id and number are filled in only when the caller left them out, so a test can pass a form
    // with just the fields it is about and still get a complete sale.
    if (!form.id) form.id = 60512;
    if (!form.number) form.number = "SO2403050007";
    data_module::OrderDetailEntity sale;
    sale.form = std::move(form);
    sale.infoList = std::move(lines);
    return {.orderDetail = std::move(sale),
            .refundDate = "2024-03-06",
            .isWholeOrder = wholeOrder,
            .refundType = 1};
}

// A refund payment bloc that hears the events it adds itself: its start-up ends by adding
// RefundGetPaymentList.
class WatchedRefundPayBloc : public RefundPayBloc {
public:
    using RefundPayBloc::RefundPayBloc;
    // The bloc's own calls to add() arrive here too, because the method is virtual and the object
    // is complete by the time the start-up ends. The flag is set once and stays set.
    void add(RefundPayEvent event) override {
        startedUp = startedUp || std::holds_alternative<RefundGetPaymentList>(event);
        RefundPayBloc::add(std::move(event));
    }
    bool startedUp = false;
};

inline service_module::OpenStorePayment refundMethod(qint64 id, int paymentType = 0) {
    service_module::OpenStorePayment method;
    method.id = id;
    method.name = QStringLiteral("method %1").arg(id);
    method.paymentType = paymentType;
    return method;
}

class RefundPayFixture : public SettlementBlocFixture {
protected:
    void SetUp() override {
        SettlementBlocFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one must ask
        // before it builds on a fixture that is half set up.
        if (HasFatalFailure()) return;
        ASSERT_GT(probe.start(), 0);
        zq_http_kit::ConnectionCheckerService::Options options;
        options.targets = {{"", probe.baseUrl() + "/pos/posPull/serverTime"}};
        // With a minute between the checker's own rounds, it is network() that decides when a
        // check happens during a test.
        options.recheckInterval = std::chrono::milliseconds(60000);
        options.connectivity = std::make_shared<SettleConnectivity>();
        checker = std::make_unique<zq_http_kit::ConnectionCheckerService>(options);
        // The listeners capture this fixture, so the subscriptions are kept and cancelled in
        // TearDown before the fixture goes away.
        refreshes.push_back(core_module::EventHub::on<RefreshRefundListEvent>().listen(
            [this](const RefreshRefundListEvent&) { events << QStringLiteral("refund"); }));
        refreshes.push_back(core_module::EventHub::on<RefreshOrderListEvent>().listen(
            [this](const RefreshOrderListEvent&) { events << QStringLiteral("order"); }));
        refreshes.push_back(core_module::EventHub::on<RefreshShiftHandoverEvent>().listen(
            [this](const RefreshShiftHandoverEvent&) { events << QStringLiteral("shift"); }));
    }
    // The order matters: listeners go first so that closing a bloc records nothing more, the blocs
    // go before the base tears down the server and the checker they use, and the probed server
    // stops last.
    void TearDown() override {
        for (auto& subscription : refreshes) subscription.cancel();
        for (auto& subscription : refundSubscriptions) subscription.cancel();
        for (auto& bloc : refundBlocs) bloc->close();
        refundBlocs.clear();
        SettlementBlocFixture::TearDown();
        probe.stop();
    }

    // The probed server answers (true) or refuses connections (false); the checker has looked.
    void network(bool on) {
        // ASSERT needs a function that returns void, and it leaves only this function. The
        // explicit check afterwards makes the checker notice the change now.
        ASSERT_TRUE(probe.setNetworkAway(!on));
        await(checker->check());
    }

    // The callbacks write into the fixture's lists and the checker is passed as a bare pointer, so
    // a bloc made with these options must not outlive the fixture.
    RefundPayBlocOptions refundOptions() {
        RefundPayBlocOptions options;
        options.connectionChecker = checker.get();
        options.clock = settleNow;
        options.showMsg = [this](const QString& text) { toasts << text; };
        options.showLoading = [this](bool clickClose) {
            overlays << (clickClose ? QStringLiteral("closable") : QStringLiteral("fixed"));
        };
        options.dismissLoading = [this] { overlays << QStringLiteral("dismissed"); };
        options.replaceRoute = [this](core_module::PageRouteInfo route) {
            events << route.routeName();
            const auto args = std::dynamic_pointer_cast<const PaymentResultRouteArgs>(route.args());
            // Arguments of another type are recorded as null and not skipped, so the size of
            // results still equals the number of route replacements.
            results.push_back(args ? args->source : nullptr);
        };
        return options;
    }

    // A bloc whose start-up (methods, countries, points) has ended.
    RefundPayBloc& startRefund(data_module::RefundPaymentParameter param = refundParam()) {
        auto watched = std::make_unique<WatchedRefundPayBloc>(std::move(param), refundOptions());
        // startedUp exists only in the derived class, and refundBlocs holds base pointers. The
        // reference is taken before the move and stays valid, since moving the unique_ptr does not
        // move the object.
        const WatchedRefundPayBloc& started = *watched;
        refundBlocs.push_back(std::move(watched));
        RefundPayBloc& bloc = *refundBlocs.back();
        refundSubscriptions.push_back(
            bloc.stream().listen([this](const RefundPayState& s) { refundStates.push_back(s); }));
        const auto running = bloc.runningHandlers();
        // Both conditions are needed: no running handler alone could also be true before the last
        // start-up event was added, and the flag alone only says that it was added, not handled.
        EXPECT_TRUE(spinUntil([&] { return started.startedUp && *running == 0; }));
        EXPECT_TRUE(spinPastQueued());
        return bloc;
    }

    // Returns once the queued events have run. It does not wait for a server's answer; a checkout
    // needs checkout() for that.
    static void send(RefundPayBloc& bloc, RefundPayEvent event) {
        bloc.add(std::move(event));
        EXPECT_TRUE(spinPastQueued());
    }

    // Adds the checkout and waits until it has ended.
    static void checkout(RefundPayBloc& bloc) {
        bloc.add(RefundPayCheckout{});
        EXPECT_TRUE(spinUntil([&] { return !bloc.isCheckingOut(); }));
        EXPECT_TRUE(spinPastQueued());
    }

    // Lists the save requests in the order the server logged them, including those it answered
    // with a fault.
    std::vector<nlohmann::ordered_json> savedBodies() const {
        std::vector<nlohmann::ordered_json> bodies;
        for (const auto& r : server.requests())
            if (r.path == kRefundSavePath) bodies.push_back(nlohmann::ordered_json::parse(r.body));
        return bodies;
    }
    // The comparison counts as 0 or 1, so the sum is the number of matching requests since the log
    // was last cleared.
    int requestsTo(const std::string& path) const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == path;
        return count;
    }

    devserver::DevServer probe;
    std::vector<std::unique_ptr<RefundPayBloc>> refundBlocs;
    std::vector<core_module::StreamSubscription> refundSubscriptions;
    std::vector<core_module::StreamSubscription> refreshes;
    // Receives the states sent after the listener is attached, which is later than the bloc's
    // construction.
    std::vector<RefundPayState> refundStates;
    QStringList overlays;
    QStringList events;  // the refresh events and the replacing route's name, in order
    std::vector<std::shared_ptr<PaymentDataSource>> results;
};

}  // namespace pos_module::refund_pay_test
