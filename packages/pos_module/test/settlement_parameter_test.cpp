// The balance payments of an existing order: the settlement input they push, over order details of
// the dev server's seed files, with the server's clock measured against the dev server.
#include "pos_module/src/screen/settlement/balance_settlement.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/timer/timer_service.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/policy/sku_item_conversion.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/screen/settlement/jump_helper.h"
#include "pos_module/src/screen/settlement/settlement_route_args.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace pos_module {
namespace {

using core_module::DI;
using data_module::LocalDateTime;
using data_module::OrderDetailEntity;
using pavu_test::await;
using namespace std::chrono_literals;

// Reads a seed file into an order. The checks are EXPECT because gtest's ASSERT macros return
// nothing and cannot stand in a function with a result. An order that doesn't convert therefore
// gives a recorded failure plus a default entity, and the test runs on with that.
OrderDetailEntity settlementParamSeed(const char* file) {
    std::ifstream in(pavu_test::sourceDir() / "tools/devserver/seed" / file);
    EXPECT_TRUE(in) << file;
    const auto read = data_module::fromJsonAsT<OrderDetailEntity>(nlohmann::ordered_json::parse(in));
    EXPECT_TRUE(read) << file;
    return read.value_or(OrderDetailEntity{});
}

// The device clock of the tests: an hour and a half behind the dev server's "2024-03-05T09:00:00".
LocalDateTime settlementParamDeviceNow() {
    // A fixed reading, so no running time enters the measured offset. Server 09:00:00 less device
    // 07:30:00.250 gives 1:29:59.750, and adding that to the same reading lands on 09:00:00
    // exactly. The tests can then compare order dates for equality. The dereference needs the
    // literal to parse.
    return *data_module::parseIsoDateTime("2024-03-05T07:30:00.250");
}

// Builds what the settlement openers look up for themselves: a remote config manager with a
// measured server offset and a navigator over a local root router. The openers get only the order,
// so both objects go through DI, and the tests read the outcome back from the router's top page.
class SettlementParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_module::initDataJsonConvert();
        // An ASSERT, since everything below needs the port: a failure here ends SetUp and gtest
        // skips the test body. TearDown still runs in that case, before the manager or navigator
        // was registered.
        ASSERT_GT(server.start(), 0);
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        manager = std::make_shared<POSRemoteConfigManager>(api, timers);
        // The clock has to be in place before the sync on the next line, which measures the server
        // against it. Set afterwards, the offset would come from the real device time and the
        // order dates would no longer equal serverTime.
        manager->setLocalClock(settlementParamDeviceNow);
        await(manager->syncServerTime());
        DI::registerSingleton<POSRemoteConfigManager>(manager);
        // The router starts with one ordinary page, as if the user came from the order's details.
        // The stack sizes checked in the tests count it: 1 means nothing was opened, 3 means two
        // settlements were.
        navigator = std::make_shared<core_module::AppNavigator>(root);
        (void)navigator->push(core_module::PageRouteInfo(QStringLiteral("OrderDetailRoute")));
        DI::registerSingleton<core_module::AppNavigator>(navigator);
        serverTime = *data_module::parseIsoDateTime("2024-03-05T09:00:00");
    }
    void TearDown() override {
        // Both registrations are taken back first, so the next test can register its own and no
        // lookup finds objects of this one. The server stops last, after the manager and the API
        // service that talk to it have been released here.
        DI::unregister<core_module::AppNavigator>();
        DI::unregister<POSRemoteConfigManager>();
        manager.reset();
        api.reset();
        server.stop();
    }

    // The arguments of the pushed settlement page; none when nothing was pushed.
    std::shared_ptr<const SettlementRouteArgs> pushed() const {
        // Looks at the top of the stack only, so a later opening hides an earlier one and a test
        // that needs both must fetch the first before pushing the second. The route name is
        // compared because the order detail page is on top when nothing was opened.
        const auto top = root->top();
        if (!top || !top->page() || top->page()->routeName() != QLatin1String(kSettlementRouteName))
            return nullptr;
        return std::dynamic_pointer_cast<const SettlementRouteArgs>(top->page()->args());
    }
    // Lines are new cart lines at each conversion (new uuid, new promotion object): compare what
    // the settlement prices them by.
    static std::vector<std::string> withoutUuids(const std::vector<data_module::SkuItem>& items) {
        // Turns each line into text in list order, so equal vectors mean the same lines in the
        // same order. A line of sku 12 without changed price or promotion but with serial SN-001
        // reads "12 x", its quantity, then " @- promotion:no SN-001". Of a promotion only its
        // presence is compared.
        std::vector<std::string> shapes;
        for (const auto& item : items) {
            std::string shape = std::to_string(item.skuId) + " x" + item.quantity.toJson() + " @" +
                                item.changedPrice.value_or("-") +
                                " promotion:" + (item.promotion ? "yes" : "no");
            for (const auto& serial : item.serials) shape += " " + serial;
            shapes.push_back(shape);
        }
        return shapes;
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    // Declared ahead of the manager that is built over it. Members are destroyed in reverse order,
    // so the timers outlive the manager even if TearDown had not released it.
    core_module::TimerService timers;
    std::shared_ptr<POSRemoteConfigManager> manager;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator;
    LocalDateTime serverTime;
};

TEST_F(SettlementParameterTest, TheRetailBalanceOfASeedOrderOpensTheSettlementWithItsFigures) {
    const auto detail = settlementParamSeed("pos_order_order_info.json");
    // The retail opening is a plain call, not a task, so its page can be read from the stack
    // straight away. The pre-sale opening has to be awaited first.
    openRetailBalanceSettlement(detail);
    const auto args = pushed();
    ASSERT_TRUE(args);
    EXPECT_EQ(args->key, std::nullopt);
    const SettlementParameter& param = args->param;

    // The expected parameter is put together from the same conversions a caller could use. It
    // shows that the opener passes them on unchanged, while the literal checks at the end pin the
    // actual figures of the seed order.
    const auto balance = JumpHelper::toRetailBalancePaymentParameter(detail);
    ASSERT_TRUE(balance);
    const SettlementParameter expected(SettlementParameter::kBalanceCartId,
                                       data_module::SkuItemConversion::toSkuItems(*detail.infoList), "",
                                       data_module::toMember(detail), std::nullopt, std::nullopt, serverTime,
                                       std::nullopt, balance, false, std::nullopt);
    EXPECT_EQ(withoutUuids(param.items()), withoutUuids(expected.items()));
    // Both sides are rebuilt with an empty item list, because the fresh uuids would make the whole
    // parameters unequal. The items were compared by shape just above, and this equality covers
    // the remaining fields in one go.
    EXPECT_EQ(SettlementParameter(param.cartId(), {}, param.note(), param.member(), param.salesPersonId(),
                                  param.salesPersonName(), param.orderDate(), param.presaleParameter(),
                                  param.retailBalanceParameter(), param.customerCredit(), param.cartTotal()),
              SettlementParameter(expected.cartId(), {}, expected.note(), expected.member(),
                                  expected.salesPersonId(), expected.salesPersonName(), expected.orderDate(),
                                  expected.presaleParameter(), expected.retailBalanceParameter(),
                                  expected.customerCredit(), expected.cartTotal()));
    ASSERT_TRUE(param.member());
    EXPECT_EQ(param.member()->id, 4107);
    EXPECT_EQ(param.member()->name, "Amina Njoroge");
    EXPECT_EQ(param.retailBalanceParameter()->orderId(), 60512);
    EXPECT_EQ(param.retailBalanceParameter()->orderNumber(), "PS2403050012");
    EXPECT_FALSE(param.items().empty());
}

TEST_F(SettlementParameterTest, ThePresaleBalanceOfASeedOrderOpensTheSettlementForThatOrder) {
    const auto detail = settlementParamSeed("pos_order_order_info.json");
    await(openPresaleBalanceSettlement(detail));
    const auto args = pushed();
    ASSERT_TRUE(args);
    const SettlementParameter& param = args->param;
    // The literal pins the value of the cart id, which the other tests name through
    // kBalanceCartId. Changing the constant makes this line fail.
    EXPECT_EQ(param.cartId(), 9999);
    EXPECT_EQ(withoutUuids(param.items()),
              withoutUuids(data_module::SkuItemConversion::toSkuItems(*detail.infoList)));
    EXPECT_EQ(param.note(), "");
    EXPECT_EQ(param.salesPersonId(), std::nullopt);
    EXPECT_EQ(param.salesPersonName(), std::nullopt);
    EXPECT_EQ(param.orderDate(), serverTime);
    // The order id with false stands for the balance of an existing order; a deposit is written
    // with true and no order id.
    EXPECT_EQ(param.presaleParameter(), PresaleSettlementParameter(60512, false));
    EXPECT_EQ(param.retailBalanceParameter(), std::nullopt);
    EXPECT_FALSE(param.customerCredit());
    EXPECT_EQ(param.cartTotal(), std::nullopt);
    ASSERT_TRUE(param.member());
    EXPECT_EQ(param.member()->id, 4107);
    EXPECT_EQ(param.member()->name, "Amina Njoroge");
    EXPECT_EQ(param.member()->phone, "") << "the pre-sale member carries no phone";
    EXPECT_EQ(param.member()->allowPartialPayment, 0);
}

TEST_F(SettlementParameterTest, BothEntryPointsGiveTheSameFixedFieldsAndOneSubParameter) {
    const auto detail = settlementParamSeed("pos_order_order_info.json");
    // The retail arguments are fetched before the second opening, since pushed() sees only the top
    // page. The shared pointer keeps them readable while the pre-sale page lies over theirs.
    openRetailBalanceSettlement(detail);
    const auto retail = pushed();
    await(openPresaleBalanceSettlement(detail));
    const auto presale = pushed();
    ASSERT_TRUE(retail && presale);
    for (const auto* args : {retail.get(), presale.get()}) {
        const SettlementParameter& p = args->param;
        EXPECT_EQ(p.cartId(), SettlementParameter::kBalanceCartId);
        EXPECT_EQ(p.note(), "");
        EXPECT_EQ(p.salesPersonId(), std::nullopt);
        EXPECT_EQ(p.salesPersonName(), std::nullopt);
        EXPECT_FALSE(p.customerCredit());
        EXPECT_EQ(p.orderDate(), serverTime) << "device clock plus the measured server offset";
        // Each has_value() counts as 0 or 1, so a sum of 1 means exactly one of the two is set.
        // The checks after the loop tell which.
        EXPECT_EQ(p.presaleParameter().has_value() + p.retailBalanceParameter().has_value(), 1);
    }
    EXPECT_TRUE(retail->param.retailBalanceParameter());
    EXPECT_TRUE(presale->param.presaleParameter());
    EXPECT_EQ(root->stack().size(), 3u) << "each opening pushes its own page";
}

TEST_F(SettlementParameterTest, AnInjectedServerClockDatesTheOrder) {
    const auto detail = settlementParamSeed("pos_order_order_info.json");
    const LocalDateTime fixed = *data_module::parseIsoDateTime("2025-01-02T03:04:05");
    // The injected clock is ten months away from the dev server's time, so a date taken from the
    // registered manager could not pass by chance.
    await(openPresaleBalanceSettlement(detail, {.serverNow = [fixed] { return fixed; }}));
    ASSERT_TRUE(pushed());
    EXPECT_EQ(pushed()->param.orderDate(), fixed);
}

TEST_F(SettlementParameterTest, TheRetailBalanceOpensNothingWithoutAFormOrItsId) {
    OrderDetailEntity detail = settlementParamSeed("pos_order_order_info.json");
    // The id goes first while the form is still there, then the whole form. Both cases must leave
    // the stack with its one starting page, which the size check at the end confirms for other
    // routes too.
    detail.form->id.reset();
    openRetailBalanceSettlement(detail);
    EXPECT_FALSE(pushed()) << "a form without id";
    detail.form.reset();
    openRetailBalanceSettlement(detail);
    EXPECT_FALSE(pushed()) << "no form";
    EXPECT_EQ(root->stack().size(), 1u);
}

// The two conversions read the same text differently. The retail member needs a whole integer, so
// "4107.9" gives none. The pre-sale member exists as soon as any text is there: "4107.9" is cut to
// 4107, and "C-4107" leaves a named member without id.
TEST_F(SettlementParameterTest, TheMemberFollowsTheCustomerIdOfTheForm) {
    struct Case {
        const char* name;
        std::optional<std::string> customerId;
        bool retailMember;
        bool presaleMember;
        std::optional<int64_t> presaleId;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false, false, std::nullopt},
        {"an integer text", "4107", true, true, 4107},
        {"a decimal text", "4107.9", false, true, 4107},
        {"letters", "C-4107", false, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrderDetailEntity detail = settlementParamSeed("pos_order_order_info.json");
        detail.form->customerId = c.customerId;
        const auto retail = retailBalanceSettlementParameter(detail, serverTime);
        ASSERT_TRUE(retail);
        EXPECT_EQ(retail->member().has_value(), c.retailMember);
        if (retail->member()) {
            EXPECT_EQ(retail->member()->id, 4107);
        }
        const auto presale = presaleBalanceSettlementParameter(detail, serverTime);
        EXPECT_EQ(presale.member().has_value(), c.presaleMember);
        if (presale.member()) {
            EXPECT_EQ(presale.member()->id, c.presaleId);
            EXPECT_EQ(presale.member()->name, "Amina Njoroge");
        }
    }
}

TEST_F(SettlementParameterTest, AnOrderWithoutLinesNumberOrAmountsGivesEmptyItemsAndZeros) {
    OrderDetailEntity detail = settlementParamSeed("pos_order_order_info.json");
    // An unset line list must give empty items, not a failed dereference. The unset number stays
    // unset in the balance, while the unset amounts turn into the text "0".
    detail.infoList.reset();
    auto& form = *detail.form;
    form.number.reset();
    form.paidDepositAmount.reset();
    form.balanceDueAmount.reset();
    form.total.reset();
    form.discount.reset();
    form.promotionDiscountAmount.reset();
    const auto retail = retailBalanceSettlementParameter(detail, serverTime);
    ASSERT_TRUE(retail);
    EXPECT_TRUE(retail->items().empty());
    const auto& balance = *retail->retailBalanceParameter();
    EXPECT_EQ(balance.orderNumber(), std::nullopt);
    for (const auto* amount :
         {&balance.paidAmount(), &balance.balanceDueAmount(), &balance.totalAmount(),
          &balance.discountAmount(), &balance.promotionDiscountAmount(), &balance.taxAmount()}) {
        EXPECT_EQ(*amount, "0");
    }
    EXPECT_TRUE(presaleBalanceSettlementParameter(detail, serverTime).items().empty());
}

TEST_F(SettlementParameterTest, SerialsSetByTheCallerTravelInTheItems) {
    OrderDetailEntity detail = settlementParamSeed("pos_order_order_info.json");
    // The next line writes to element 0, which would be undefined on an empty list, so the test
    // has to stop here rather than go on.
    ASSERT_FALSE(detail.infoList->empty());
    (*detail.infoList)[0].serial = std::vector<std::string>{"SN-001", "SN-002"};
    openRetailBalanceSettlement(detail);
    ASSERT_TRUE(pushed());
    // The shared pointer from pushed() is gone after this statement. The reference stays usable
    // because the page on the stack still holds the same arguments, so that page must not be
    // popped before the checks below.
    const auto& first = pushed()->param.items().front();
    EXPECT_TRUE(first.isSerial);
    EXPECT_EQ(first.serials, (std::vector<std::string>{"SN-001", "SN-002"}));
    await(openPresaleBalanceSettlement(detail));
    EXPECT_EQ(pushed()->param.items().front().serials, (std::vector<std::string>{"SN-001", "SN-002"}));
}

}  // namespace
}  // namespace pos_module
