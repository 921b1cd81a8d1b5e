// The member's coupons and points at settlement against the dev server: the coupon request, the
// latest request winning over held answers, applying by id, the best coupon and the points rules.
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"

#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/screen/settlement/settlement_coupon_rules.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "core_module/test/recorded_log.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/settlement_test_fixture.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_http_kit/src/connectivity_client.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace pos_module {
namespace {

using core_module::DI;
using pavu_test::await;
using namespace std::chrono_literals;

using namespace settlement_test;

// Drives the settlement bloc and the coupon rules through coupon selection, mostly against a dev
// server whose answers can be replaced or held back. The fixture starts a sale, counts the coupon
// requests and queues one-off answers; the tests then call applyCoupon directly or send events,
// and compare the bloc's state and toasts. The pure rules (SKU collection, discount size, best
// coupon) are also tested without a server. Queued answers are used up by the next coupon request,
// so the order of queueing, sending and waiting matters throughout. Where an event finishes
// asynchronously, a test spins on a state change that can come from that answer alone.
class SettlementCouponsTest : public SettlementBlocFixture {};

// ---- coupons ----

constexpr const char* kCouponListPath = "/api/business/posSaleOrder/coupon/list";
constexpr int64_t kCouponMember = 9001;

// The default SKU 1 matches the usual one-line cart, so a coupon is eligible unless a case says
// otherwise. In the cases below type 2 takes a percentage, 4 a cash amount and 6 a threshold
// amount; the other types used give no discount.
data_module::OrderCoupon settleCouponOf(std::optional<int64_t> id, std::optional<int64_t> type,
                                        const char* amount, std::vector<int64_t> skus = {1}) {
    data_module::OrderCoupon coupon;
    coupon.couponId = id;
    coupon.couponType = type;
    coupon.deductionAmount = std::string(amount);
    coupon.applicableSkuIds = std::move(skus);
    return coupon;
}

// A coupon without an id shows up as 0 instead of being dropped, so the length and order of the
// list are still compared.
std::vector<int64_t> settleCouponIds(const std::vector<data_module::OrderCoupon>& coupons) {
    std::vector<int64_t> ids;
    for (const auto& c : coupons) ids.push_back(c.couponId.value_or(0));
    return ids;
}

// No selected coupon and a selected coupon without an id both give nullopt; tests that must tell
// them apart look at selectedCoupon itself.
std::optional<int64_t> settleCouponSelected(const SettlementPayBloc& bloc) {
    return bloc.state().selectedCoupon ? bloc.state().selectedCoupon->couponId : std::nullopt;
}

// An answer of the coupon list with the given available and unavailable coupons of the seed member.
std::string settleCouponListBody(std::vector<int64_t> available, std::vector<int64_t> unavailable) {
    // The seed is keyed by the member id as text, "9001". Taking whole coupons from it keeps the
    // substituted answers identical in content to the server's normal ones, apart from which list
    // a coupon is in.
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "member_order_coupons.json");
    const auto seed = nlohmann::ordered_json::parse(in)[std::to_string(kCouponMember)];
    // The result follows the order of the ids passed in, not the seed's order. An id the seed
    // lacks is skipped silently, so a mistyped id gives a shorter list and no error.
    const auto pick = [&seed](const std::vector<int64_t>& ids) {
        auto list = nlohmann::ordered_json::array();
        for (const auto id : ids)
            for (const auto& c : seed)
                if (c["couponId"] == id) list.push_back(c);
        return list;
    };
    // The caller decides availability here, whatever the coupon's own conditions say: ({501},
    // {502}) offers 501 and withdraws 502, although the server normally offers both.
    return settleEnvelope(nlohmann::ordered_json{{"availableCoupons", pick(available)},
                                                 {"unavailableCoupons", pick(unavailable)}});
}

// Adds what the coupon tests share: reading the requests the server has recorded, starting a sale
// for the seed member and holding an answer back.
class SettlementCouponFlowTest : public SettlementCouponsTest {
protected:
    // Each path comparison adds 0 or 1. The count covers everything recorded since the last
    // clearRequests, the start-up request included, so tests compare it with an earlier reading or
    // clear it first.
    int couponRequests() const {
        int count = 0;
        for (const auto& r : server.requests()) count += r.path == kCouponListPath;
        return count;
    }
    // Later matches overwrite earlier ones, leaving the newest body. With no coupon request
    // recorded the result is a null JSON value, which fails the comparison with an expected
    // object.
    nlohmann::ordered_json lastCouponBody() const {
        nlohmann::ordered_json body;
        for (const auto& r : server.requests())
            if (r.path == kCouponListPath) body = nlohmann::ordered_json::parse(r.body);
        return body;
    }
    // The member's sale of SKU 1 at 100 with the seed coupons; 501 chosen at start-up.
    SettlementPayBloc& startWithMember(SettleParams params = {}) {
        // The payments have to be stored before start(), which runs the start-up that the tests
        // build on. Any member the caller put in params is replaced on the next line; tests that
        // need a different customer call start() themselves.
        storeSeedPayments();
        params.member = settleMember(kCouponMember);
        // start() waits for the whole start-up, the coupon choice included
        return start(std::move(params));
    }
    // Holds the next coupon request; it answers `body` once released.
    void holdNextCouponAnswer(std::string body) {
        // With times = 1 a single request is caught. A second request sent while the first is held
        // gets the server's normal answer, which is how a newer request can overtake an older one.
        server.addFault({.path = kCouponListPath, .body = std::move(body), .times = 1, .hold = true});
    }
    // Waits until the request has reached the server, so whatever the test does next really
    // happens while an answer is outstanding. It expects exactly one held request, so an earlier
    // one must be released first.
    bool waitHeld() {
        return spinUntil([&] { return server.heldRequests() == 1; });
    }
};

// Calls the repository without a bloc, to pin down the three outcomes the bloc has to tell apart:
// a list, a refusal and a successful answer with no content.
TEST_F(SettlementCouponFlowTest, TheCouponListAnswersTheMembersCouponsBySkusAndAmount) {
    OrderRepository orders(api);
    const auto listed = await(orders.couponList(kCouponMember, 311, "100", {1}));
    ASSERT_TRUE(listed.isRight()) << listed.left().message;
    // Being Right is not enough: a successful answer can still hold nothing, as the last step of
    // this test shows, so the value is checked before it is dereferenced.
    ASSERT_TRUE(listed.right());
    // 505 counts as available for the server, yet the start-up test below shows that it takes
    // nothing off this cart. Availability and a positive discount are separate checks.
    EXPECT_EQ(settleCouponIds(listed.right()->availableCoupons), (std::vector<int64_t>{501, 502, 505}));
    EXPECT_EQ(settleCouponIds(listed.right()->unavailableCoupons), (std::vector<int64_t>{503, 504}))
        << "503 lists no SKU of the sale, 504 needs 500";
    EXPECT_EQ(lastCouponBody(),
              nlohmann::ordered_json::parse(
                  R"({"customerId":9001,"retailerId":311,"orderAmount":"100","skuIds":[1]})"));

    // A customer without coupons gets a list object with two empty lists, which differs from the
    // null content tested at the end.
    const auto other = await(orders.couponList(77, 311, "100", {1}));
    ASSERT_TRUE(other.isRight() && other.right());
    EXPECT_TRUE(other.right()->availableCoupons.empty());
    EXPECT_TRUE(other.right()->unavailableCoupons.empty());

    // A refusal arrives as Left with the server's own message and transport false, marking it as a
    // business error and not a connection failure. The bloc shows this message as the toast.
    server.addFault({.path = kCouponListPath,
                     .body = R"({"code":"4012","message":"Coupon service busy","info":null})",
                     .times = 1});
    const auto refused = await(orders.couponList(kCouponMember, 311, "100", {1}));
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(refused.left().message, "Coupon service busy");
    EXPECT_FALSE(refused.left().transport);

    // Null content is a success without a value, not a Left. In the bloc the same answer leads to
    // the "no longer available" toast when errors are shown.
    server.addFault({.path = kCouponListPath, .body = settleEnvelope(nullptr), .times = 1});
    const auto empty = await(orders.couponList(kCouponMember, 311, "100", {1}));
    ASSERT_TRUE(empty.isRight());
    EXPECT_FALSE(empty.right());
}

// Settlements where coupons do not apply must stay silent on the network and end with empty coupon
// state, both at start-up and on explicit calls.
TEST_F(SettlementCouponFlowTest, NoRequestAndNoCouponsWhereCouponsDoNotApply) {
    storeSeedPayments();
    struct Case {
        const char* name;
        SettleParams params;
    };
    const auto member = settleMember(kCouponMember);
    const std::vector<Case> cases = {
        {"a customer without a server id", {.member = settleMember(std::nullopt)}},
        {"a customer id of 0", {.member = settleMember(0)}},
        {"no customer", {}},
        {"a pre-sale", {.member = member, .presale = PresaleSettlementParameter(std::nullopt, true)}},
        {"a retail balance", {.member = member, .balance = settleBalance("PS-1")}},
        {"an order amount of 0", {.member = member, .cartTotal = "0.00"}},
        {"an order amount that is no number", {.member = member, .cartTotal = "n/a"}},
        {"no order amount", {.member = member, .cartTotal = std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before start(), so the zero checked below also proves that start-up itself sent
        // no coupon request.
        server.clearRequests();
        SettlementPayBloc& bloc = start(c.params);
        // Read after start-up, because the start may move the counter too; just the two calls
        // below are measured.
        const int counter = bloc.couponRequestCounter();
        ApplyCouponOptions asked;
        asked.requestedCouponId = 501;
        // Asking for a particular coupon fails because it cannot be applied, while asking for the
        // default succeeds: having nothing to choose is a valid result. Both still advance the
        // counter, so a reading of 1 would become 3 with no request sent.
        EXPECT_FALSE(await(bloc.applyCoupon(asked)));
        EXPECT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.selectDefault = true})));
        EXPECT_EQ(bloc.couponRequestCounter(), counter + 2) << "each call voids an answer under way";
        EXPECT_EQ(couponRequests(), 0);
        EXPECT_FALSE(bloc.state().selectedCoupon);
        EXPECT_TRUE(bloc.state().availableCoupons.empty());
        EXPECT_TRUE(bloc.state().unavailableCoupons.empty());
        EXPECT_EQ(bloc.state().couponAmount, "0");
    }
}

TEST_F(SettlementCouponFlowTest, ACartWithoutSkuIdsAsksNothingAndChangesNothing) {
    // The line is worth 50 x 2 = 100 and the member is valid, so the missing SKU id is the one
    // thing that stops the request.
    SettlementPayBloc& bloc = startWithMember({.items = {settleLine(0, "50", "2")}});
    EXPECT_EQ(couponRequests(), 0);
    const int counter = bloc.couponRequestCounter();
    const SettlementPayState before = bloc.state();
    // Unlike the cases of the previous test, this call returns false even for the default choice
    // and leaves the counter alone. The whole state is compared to show that nothing is reset
    // either.
    EXPECT_FALSE(await(bloc.applyCoupon(ApplyCouponOptions{.selectDefault = true})));
    EXPECT_EQ(bloc.couponRequestCounter(), counter);
    EXPECT_EQ(bloc.state(), before);
    EXPECT_EQ(couponRequests(), 0);
}

// Checks the collection rule on its own first, then that the request body carries the same result.
TEST_F(SettlementCouponFlowTest, TheSkuIdsAreTheLinesAndTheirPromotionItemsOnceInFirstSeenOrder) {
    auto bundled = [](int64_t skuId) {
        data_module::PromotionBundledItem item;
        item.skuId = skuId;
        return item;
    };
    // Takes the line by value and returns the changed copy, so each cart line gets its own
    // promotion object and bundled items.
    auto withItems = [&](data_module::SkuItem line, std::shared_ptr<data_module::PromotionAction> promotion,
                         std::vector<int64_t> skus) {
        std::vector<data_module::PromotionBundledItem> items;
        for (const auto id : skus) items.push_back(bundled(id));
        promotion->bundledItems = std::move(items);
        line.promotion = std::move(promotion);
        return line;
    };
    // The lines mix repeated ids, zero and negative ids, and three promotion kinds, so that each
    // rule of the collection is hit at least once.
    const std::vector<data_module::SkuItem> lines = {
        settleLine(3, "1", "1"),
        withItems(settleLine(1, "1", "1"), std::make_shared<data_module::PromotionBundle>(), {2, 0, 3, 7}),
        settleLine(1, "1", "1"),
        withItems(settleLine(0, "1", "1"), std::make_shared<data_module::PromotionGift>(), {8, -4}),
        withItems(settleLine(9, "1", "1"), std::make_shared<data_module::PromotionAddOn>(), {9, 10}),
        settleLine(-2, "1", "1"),
    };
    EXPECT_EQ(settlementCouponSkuIds(lines), (std::vector<int64_t>{3, 1, 2, 7, 8, 9, 10}));
    EXPECT_TRUE(settlementCouponSkuIds({}).empty());

    SettlementPayBloc& bloc = startWithMember(
        {.items = {settleLine(2, "10", "1"), settleLine(1, "50", "1"), settleLine(2, "40", "1")}});
    (void)bloc;
    EXPECT_EQ(lastCouponBody(),
              nlohmann::ordered_json::parse(
                  R"({"customerId":9001,"retailerId":311,"orderAmount":"100","skuIds":[2,1]})"));
}

// Ties go to the earlier coupon, so the order of the server's list decides between equal
// discounts.
TEST(SettlementBestCouponTest, TheLargestPositiveDiscountTheFirstOfEqualOnes) {
    const std::vector<data_module::SkuItem> cart = {settleLine(1, "50", "2")};  // 100
    struct Case {
        const char* name;
        std::vector<data_module::OrderCoupon> coupons;
        std::optional<int64_t> best;
        // The default lets cases leave the order discount out; just the case about capping after a
        // discount sets it.
        const char* orderDiscount = "0";
    };
    // Worked values on the cart of 100: 10 percent equals 10 in cash, so the first wins; cash 500
    // and 100 percent both end at 100. With an order discount of 40, 60 remains, so 90 and 70 both
    // shrink to 60 and the first wins again. In "nothing positive" the three fail for different
    // reasons: a zero amount, an unknown type and a SKU that is not in the cart.
    const std::vector<Case> cases = {
        {"equal discounts: the first", {settleCouponOf(1, 4, "10"), settleCouponOf(2, 2, "10")}, 1},
        {"a larger one later", {settleCouponOf(1, 4, "10"), settleCouponOf(2, 4, "30")}, 2},
        {"without an id: passed over",
         {settleCouponOf(std::nullopt, 4, "50"), settleCouponOf(2, 4, "10")},
         2},
        {"nothing positive",
         {settleCouponOf(1, 4, "0"), settleCouponOf(2, 8, "20"), settleCouponOf(3, 4, "5", {9})},
         std::nullopt},
        {"an unknown type gives nothing", {settleCouponOf(1, 8, "50"), settleCouponOf(2, 6, "5")}, 2},
        {"both capped at the eligible total: the first",
         {settleCouponOf(1, 4, "500"), settleCouponOf(2, 2, "100")},
         1},
        {"capped after the order discount",
         {settleCouponOf(1, 4, "90"), settleCouponOf(2, 4, "70")},
         1,
         "40"},
        {"no coupons", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto best = bestSettlementCoupon(c.coupons, cart, c.orderDiscount);
        // Compares ids, with nullopt standing for no choice. This works because a coupon without
        // an id is never chosen here, even when its discount would be the largest.
        EXPECT_EQ(best ? best->couponId : std::nullopt, c.best);
    }
}

TEST(SettlementBestCouponTest, EachTypesDiscountIsCappedAtTheEligibleTotal) {
    // Two lines of 100 and 30 give different eligible totals, depending on which SKUs a coupon
    // lists: 100, 30 or 130 together.
    const std::vector<data_module::SkuItem> cart = {settleLine(1, "50", "2"), settleLine(2, "30", "1")};
    struct Case {
        const char* name;
        data_module::OrderCoupon coupon;
        const char* discount;
    };
    // 10 percent of 130 is 13. 150 percent of SKU 2 would be 45 but stops at its 30, as does 500
    // in cash. A threshold coupon of 120 on SKU 1 stops at 100. Cash of 25 is below 100 and stays
    // whole.
    const std::vector<Case> cases = {
        {"percent of the eligible lines", settleCouponOf(1, 2, "10", {1, 2}), "13"},
        {"percent over 100", settleCouponOf(1, 2, "150", {2}), "30"},
        {"cash", settleCouponOf(1, 4, "25", {1}), "25"},
        {"cash above the eligible total", settleCouponOf(1, 4, "500", {2}), "30"},
        {"threshold above the eligible total", settleCouponOf(1, 6, "120", {1}), "100"},
        {"unknown type", settleCouponOf(1, 3, "20", {1}), "0"},
        {"no eligible line", settleCouponOf(1, 4, "20", {5}), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settlementCouponDiscount(c.coupon, cart, "0"), c.discount);
    }
}

// Covers the default choice at start-up, a successful switch by id, and three ways in which a
// requested id can fail the check.
TEST_F(SettlementCouponFlowTest, StartUpChoosesTheBestCouponAndApplyingByIdChecksIt) {
    SettlementPayBloc& bloc = startWithMember();
    EXPECT_EQ(settleCouponSelected(bloc), 501) << "501 and 502 both give 10: the first";
    EXPECT_EQ(bloc.state().couponAmount, "10");
    EXPECT_EQ(bloc.state().actualAmount, "90");
    EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{501, 502, 505}));
    EXPECT_EQ(settleCouponIds(bloc.state().unavailableCoupons), (std::vector<int64_t>{503, 504}));
    EXPECT_TRUE(toasts.isEmpty());

    ApplyCouponOptions apply;
    apply.requestedCouponId = 502;
    // The options are reused for the failing cases below with a new id each time, so showError
    // stays on and each failure must toast.
    apply.showError = true;
    EXPECT_TRUE(await(bloc.applyCoupon(apply)));
    EXPECT_EQ(settleCouponSelected(bloc), 502);
    EXPECT_EQ(bloc.aggregate().appliedCouponAmount(), "10");

    const QString gone =
        QStringLiteral("The selected coupon is no longer available. Please select another coupon.");
    struct Case {
        const char* name;
        int64_t id;
        std::optional<std::string> answer;
    };
    // The first two fail on the server's normal answer: 503 is in the unavailable list, and 505 is
    // offered but discounts nothing. The third needs a substituted answer that moves 502 to the
    // unavailable list.
    const std::vector<Case> cases = {
        {"an unavailable coupon", 503, std::nullopt},
        {"a coupon that takes nothing off this cart", 505, std::nullopt},
        {"a coupon the server no longer offers", 502, settleCouponListBody({501}, {502})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each failing case removes the selected coupon, so 501 is applied anew to give the next
        // round something to lose.
        ASSERT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 501})));
        ASSERT_EQ(settleCouponSelected(bloc), 501);
        toasts.clear();
        // Queued after 501 has been applied again; queued earlier, that call would use up the
        // one-off answer and the failing request would get the normal list.
        if (c.answer) server.addFault({.path = kCouponListPath, .body = *c.answer, .times = 1});
        apply.requestedCouponId = c.id;
        EXPECT_FALSE(await(bloc.applyCoupon(apply)));
        // 501 was selected, not the coupon asked for, and it goes as well: a failed check leaves
        // no coupon instead of falling back to the previous one.
        EXPECT_FALSE(bloc.state().selectedCoupon) << "the coupon is removed";
        EXPECT_EQ(bloc.state().couponAmount, "0");
        EXPECT_EQ(toasts, QStringList{gone});
        // The lists are taken from the answer even though the requested coupon was refused.
        if (c.answer) {
            EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{501}));
        }
    }
}

// An unusable answer leaves the state untouched, in contrast to a valid list without the coupon,
// which removes it.
TEST_F(SettlementCouponFlowTest, FailuresToastOnlyWhereErrorsAreShownAndChangeNothing) {
    SettlementPayBloc& bloc = startWithMember();
    ASSERT_EQ(settleCouponSelected(bloc), 501);
    const SettlementPayState before = bloc.state();
    const QString gone =
        QStringLiteral("The selected coupon is no longer available. Please select another coupon.");
    struct Case {
        const char* name;
        std::string body;
        QString toast;
    };
    const std::vector<Case> cases = {
        {"a business refusal", R"({"code":"4012","message":"Coupon service busy","info":null})",
         QStringLiteral("Coupon service busy")},
        {"an empty answer", settleEnvelope(nullptr), gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        server.addFault({.path = kCouponListPath, .body = c.body, .times = 1});
        // The event path shows errors, while the direct call further down uses default options and
        // stays quiet, so the same answer is tried both ways.
        send(bloc, SettlementCouponApply{502});
        ASSERT_TRUE(spinUntil([&] { return !toasts.isEmpty(); }));  // the apply's last step
        EXPECT_EQ(toasts, QStringList{c.toast});
        EXPECT_EQ(bloc.state(), before);

        toasts.clear();
        // The event has used up the first substituted answer, so it is queued again for the direct
        // call.
        server.addFault({.path = kCouponListPath, .body = c.body, .times = 1});
        EXPECT_FALSE(await(bloc.applyCoupon(ApplyCouponOptions{})));
        EXPECT_TRUE(toasts.isEmpty()) << "no toast without showError";
        EXPECT_EQ(bloc.state(), before);
    }

    // the refresh re-checks the applied coupon quietly
    toasts.clear();
    // 501 is applied at this point and this answer withdraws it. The refresh removes it and does
    // not pick 502, although 502 is offered.
    server.addFault({.path = kCouponListPath, .body = settleCouponListBody({502}, {501}), .times = 1});
    send(bloc, SettlementCouponRefresh{});
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().selectedCoupon; }));
    EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{502}));
    EXPECT_TRUE(toasts.isEmpty());

    // offline: the apply asks nothing
    goOnline(false);
    // The bloc must have taken in the loss of connection before the apply is sent, or the apply
    // could still go out as if online.
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().connectedNetwork; }));
    const int requests = couponRequests();
    send(bloc, SettlementCouponApply{502});
    ASSERT_TRUE(spinUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("No network, please try again later")});
    // Toasts accumulate from here: the event made one, this call with showError makes the second,
    // and the next call without it adds none.
    EXPECT_FALSE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502, .showError = true})));
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_FALSE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502})));
    EXPECT_EQ(toasts.size(), 2);
    EXPECT_EQ(couponRequests(), requests);
    EXPECT_FALSE(bloc.state().selectedCoupon);
}

// Four situations in a row on one bloc, each starting from the state the previous one left. The
// traces share one scope, so a failure in a later part also prints the earlier labels.
TEST_F(SettlementCouponFlowTest, TheLatestRequestWinsOverAHeldAnswer) {
    SettlementPayBloc& bloc = startWithMember();
    ASSERT_EQ(settleCouponSelected(bloc), 501);

    SCOPED_TRACE("a newer request");
    // The held answer would make both coupons unavailable, so if it were wrongly taken in, the
    // selection and the lists would visibly change.
    holdNextCouponAnswer(settleCouponListBody({}, {501, 502}));
    // The task is kept and not awaited, since its answer is held; it is awaited after the release
    // to see how it ended.
    auto older = bloc.applyCoupon(ApplyCouponOptions{});
    ASSERT_TRUE(waitHeld());
    ASSERT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502})));
    const SettlementPayState applied = bloc.state();
    server.releaseHeld();
    // An overtaken call reports false, although its request was answered normally.
    EXPECT_FALSE(await(std::move(older)));
    EXPECT_EQ(bloc.state(), applied) << "the older answer would have removed 502";
    EXPECT_EQ(settleCouponSelected(bloc), 502);

    SCOPED_TRACE("a coupon delete");
    holdNextCouponAnswer(settleCouponListBody({501, 502}, {}));
    auto beforeDelete = bloc.applyCoupon(ApplyCouponOptions{.selectDefault = true});
    ASSERT_TRUE(waitHeld());
    // The delete takes effect at once and sends nothing to wait for, so the state is checked
    // directly. It also voids the request under way, whose answer would otherwise choose a default
    // coupon again.
    send(bloc, SettlementCouponDelete{});
    EXPECT_FALSE(bloc.state().selectedCoupon);
    EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{501, 502, 505}))
        << "the lists stay";
    const SettlementPayState deleted = bloc.state();
    server.releaseHeld();
    EXPECT_FALSE(await(std::move(beforeDelete)));
    EXPECT_EQ(bloc.state(), deleted);

    SCOPED_TRACE("a loss of connection, then back online with no coupon");
    holdNextCouponAnswer(settleCouponListBody({502}, {}));
    auto beforeOffline = bloc.applyCoupon(ApplyCouponOptions{.selectDefault = true});
    ASSERT_TRUE(waitHeld());
    goOnline(false);
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().connectedNetwork; }));
    // Taken after the loss of connection is visible and before the release, so a late answer that
    // changed anything would show up in the comparison.
    const SettlementPayState offline = bloc.state();
    server.releaseHeld();
    EXPECT_FALSE(await(std::move(beforeOffline)));
    EXPECT_EQ(bloc.state(), offline);
    EXPECT_FALSE(bloc.state().selectedCoupon);

    // No coupon has been applied since the delete, so reconnecting makes a default choice: 501
    // again, the first of the two that give 10.
    goOnline(true);
    ASSERT_TRUE(spinUntil([&] { return settleCouponSelected(bloc) == 501; }))
        << "back online the best coupon is chosen";

    SCOPED_TRACE("back online with a coupon applied");
    ASSERT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502})));
    goOnline(false);
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().connectedNetwork; }));
    // Queued while offline, so the check made on reconnecting receives it.
    server.addFault({.path = kCouponListPath, .body = settleCouponListBody({501, 502}, {}), .times = 1});
    goOnline(true);
    // the check's answer has its own lists (505 is gone from them): it has been taken in
    ASSERT_TRUE(spinUntil([&] {
        return settleCouponIds(bloc.state().availableCoupons) == std::vector<int64_t>{501, 502};
    }));
    EXPECT_EQ(settleCouponSelected(bloc), 502) << "the applied coupon is checked again, not replaced";
    // Queued before going offline, and still unused when the connection returns, so the reconnect
    // check sees 502 withdrawn.
    server.addFault({.path = kCouponListPath, .body = settleCouponListBody({501}, {502}), .times = 1});
    goOnline(false);
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().connectedNetwork; }));
    goOnline(true);
    ASSERT_TRUE(spinUntil([&] { return !bloc.state().selectedCoupon; }))
        << "no longer offered: removed, none chosen instead";
    EXPECT_EQ(settleCouponIds(bloc.state().availableCoupons), (std::vector<int64_t>{501}));
    EXPECT_TRUE(toasts.isEmpty());
}

// Points depend on what remains to be paid, so a changed coupon clears them and asks the member to
// look again, while a check that changes nothing keeps them.
TEST_F(SettlementCouponFlowTest, PointsFollowCouponChangesExemptionAndOrderDiscount) {
    SettlementPayBloc& bloc = startWithMember({.items = {settleLine(1, "50", "2", "16")}});
    ASSERT_EQ(settleCouponSelected(bloc), 501);
    const QString recheck = QStringLiteral("Please double-check your points usage.");

    send(bloc, SettlementPointsEvent{{.points = 200, .amount = "2"}});
    EXPECT_EQ(bloc.state().deductionPoints, 200);
    EXPECT_EQ(bloc.state().pointsDeductionAmount, "2") << "100 points a unit";
    // 100 for the cart, less 10 for the coupon and 2 for the points, leaves 88.
    EXPECT_EQ(bloc.state().actualAmount, "88");

    // the same coupon offered again; the answer's shorter unavailable list shows it was taken in
    server.addFault(
        {.path = kCouponListPath, .body = settleCouponListBody({501, 502, 505}, {503}), .times = 1});
    send(bloc, SettlementCouponApply{501});
    ASSERT_TRUE(spinUntil(
        [&] { return settleCouponIds(bloc.state().unavailableCoupons) == std::vector<int64_t>{503}; }));
    // One request from start-up and one from this apply: choosing the coupon already selected
    // still asks the server.
    EXPECT_EQ(couponRequests(), 2);
    EXPECT_EQ(settleCouponSelected(bloc), 501);
    EXPECT_EQ(bloc.state().deductionPoints, 200) << "the same coupon at the same amount";
    EXPECT_TRUE(toasts.isEmpty());

    // 502 takes off the same 10 as 501, yet the points are cleared: a different coupon is enough,
    // even when the amount to pay stays equal.
    send(bloc, SettlementCouponApply{502});
    ASSERT_TRUE(spinUntil([&] { return settleCouponSelected(bloc) == 502; }));
    EXPECT_EQ(bloc.state().deductionPoints, 0);
    EXPECT_EQ(bloc.state().pointsDeductionAmount, "0");
    EXPECT_EQ(toasts, QStringList{recheck});

    // Points are entered again so that the delete has something to clear; the second toast comes
    // from that.
    send(bloc, SettlementPointsEvent{{.points = 100, .amount = "1"}});
    send(bloc, SettlementCouponDelete{});
    EXPECT_FALSE(bloc.state().selectedCoupon);
    EXPECT_EQ(bloc.state().deductionPoints, 0);
    EXPECT_EQ(toasts.size(), 2);

    // exemption keeps the coupon and asks the server again
    ASSERT_TRUE(await(bloc.applyCoupon(ApplyCouponOptions{.requestedCouponId = 502})));
    // Read after 502 has been applied again, so the difference below counts the exemption's
    // request alone.
    const int requests = couponRequests();
    ASSERT_EQ(settleCouponIds(bloc.state().unavailableCoupons), (std::vector<int64_t>{503, 504}));
    server.addFault(
        {.path = kCouponListPath, .body = settleCouponListBody({501, 502, 505}, {503}), .times = 1});
    send(bloc, SettlementPayExempt{true});
    // the server's answer (its own unavailable list) has been taken in
    ASSERT_TRUE(spinUntil(
        [&] { return settleCouponIds(bloc.state().unavailableCoupons) == std::vector<int64_t>{503}; }));
    EXPECT_EQ(couponRequests(), requests + 1);
    EXPECT_TRUE(bloc.state().isExempt);
    EXPECT_EQ(settleCouponSelected(bloc), 502);

    // an order discount removes the coupon and keeps the lists
    toasts.clear();
    const auto lists = bloc.state().availableCoupons;
    // Handled synchronously, so no wait is needed. The points are already 0 here, which leaves the
    // coupon message as the single toast.
    send(bloc, SettlementPayDiscount{"5", "5", data_module::DiscountType::fixAmount});  // at once
    EXPECT_FALSE(bloc.state().selectedCoupon);
    EXPECT_EQ(bloc.state().couponAmount, "0");
    EXPECT_EQ(bloc.state().availableCoupons, lists);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Please double-check your coupon usage.")});
}

}  // namespace
}  // namespace pos_module
