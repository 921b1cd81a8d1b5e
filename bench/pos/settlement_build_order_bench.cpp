// The order body of a checkout on the 200-line cart of the allocation benchmark, mixing every
// promotion kind, with a coupon and deducted points: buildSettlementOrder (what
// SettlementPayBloc::buildOrder runs on its snapshot) plus the body's JSON (json:1; json:0 is the
// build alone). Goal: well under 5 ms.
// Measured (Release, shared 8-core machine under load): json:0 2.4 to 2.7 ms, of it about 1.85 ms
// the reprice of the lines; json:1 5.0 to 6.3 ms: the JSON writer of the body (tens of thousands of
// nodes, one allocation or more each) takes about half, and keeps the figure at the goal, not under.

#include "core_module/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/screen/settlement/settlement_order_snapshot.h"
#include "pos_module/src/screen/settlement/settlement_parameter.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"
#include "zq_logger_kit/src/app_logger.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace data_module;

TaxSelection orderBenchVat() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::singleRate,
         .selectionId = 7,
         .selectionName = "VAT",
         .aggregateRate = "16",
         .components = {TaxComponent{.taxItemId = 7, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
}

TaxSelection orderBenchGst() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::taxGroup,
         .selectionId = 20,
         .selectionName = "GST 18",
         .aggregateRate = "18",
         .components = {TaxComponent{.taxItemId = 11, .taxName = "CGST", .rate = "9", .sortNo = 1},
                        TaxComponent{.taxItemId = 12, .taxName = "SGST", .rate = "9", .sortNo = 2}}});
}

PromotionBundledItem orderBenchItem(int64_t skuId, std::string price, int64_t qty, bool contract) {
    PromotionBundledItem i;
    i.skuId = skuId;
    i.retailPrice = std::move(price);
    i.qty = qty;
    i.saleTaxRate = "16";
    if (contract) {
        const auto selection = orderBenchVat();
        i.taxContractVersion = 1;
        i.taxSelectionType = "SINGLE_RATE";
        i.taxSelectionId = 7;
        i.taxAggregateRate = "16";
        i.taxSelection = selection;
    }
    return i;
}

template <class Kind>
std::shared_ptr<Kind> orderBenchPromotion(const SkuItem& line, std::vector<PromotionBundledItem> items = {}) {
    auto p = std::make_shared<Kind>();
    p->retailPrice = line.originPrice;
    p->bundledItems = std::move(items);
    return p;
}

// Lines cycle through no promotion, a price drop, a gift, an add-on, a bundle and a presale;
// every third line and every other promotion item is sold under a tax contract.
std::vector<SkuItem> orderBenchCart(int size) {
    std::vector<SkuItem> cart;
    for (int i = 0; i < size; ++i) {
        SkuItem line;
        line.skuId = 1000 + i;
        line.name = "goods " + std::to_string(i);
        line.originPrice = std::to_string(10 + i % 37) + "." + std::to_string(10 + i % 89);
        line.quantity = core_module::QuantityElement::from(1 + i % 4);
        line.saleTaxRate = i % 5 == 0 ? "0" : "16";
        const int64_t child = 5000 + i * 3;
        switch (i % 6) {
            case 1: {
                auto p = orderBenchPromotion<PromotionPriceDrop>(line);
                p->activePrice = std::to_string(8 + i % 7) + ".5";
                line.promotion = p;
                break;
            }
            case 2: {
                auto p =
                    orderBenchPromotion<PromotionGift>(line, {orderBenchItem(child, "12.5", 1, i % 4 == 0)});
                p->qty = 1;
                line.promotion = p;
                break;
            }
            case 3: {
                auto p = orderBenchPromotion<PromotionAddOn>(
                    line,
                    {orderBenchItem(child, "7.3", 1, true), orderBenchItem(child + 1, "4.99", 2, false)});
                p->addPrice = "9.9";
                line.promotion = p;
                break;
            }
            case 4: {
                auto p = orderBenchPromotion<PromotionBundle>(
                    line,
                    {orderBenchItem(child, "15.75", 1, false), orderBenchItem(child + 1, "3.2", 3, true)});
                p->bundledPrice = "29.99";
                line.promotion = p;
                break;
            }
            case 5: {
                auto p = orderBenchPromotion<PromotionPresale>(line);
                p->depositAmount = "2";
                p->deductibleAmount = "5";
                line.promotion = p;
                break;
            }
            default:
                break;
        }
        if (i % 3 == 0) {
            const auto selection = i % 2 == 0 ? orderBenchVat() : orderBenchGst();
            line.taxContractVersion = 1;
            line.saleTaxSelectionType = std::string(wireValue(*selection.selectionType()));
            line.saleTaxGroupId = selection.selectionId();
            line.taxSelection = selection;
        }
        cart.push_back(std::move(line));
    }
    return cart;
}

void BM_SettlementBuildOrder200Lines(benchmark::State& state) {
    // the debug lines are built as in the application; writing them out is not part of the figure
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    initDataJsonConvert();
    auto cart = orderBenchCart(200);
    pos_module::SettlementParameter parameter(7, cart, "", std::nullopt, std::nullopt, std::nullopt,
                                              localNow(), std::nullopt, std::nullopt, false,
                                              std::string("1000"));
    SettlementAggregate aggregate(cart, std::nullopt, std::nullopt);
    pos_module::SettlementPayState payState;
    OrderCoupon coupon;
    coupon.couponId = 71;
    coupon.couponType = 4;
    coupon.deductionAmount = "25";
    coupon.thresholdAmount = "0";
    for (const auto& line : cart)
        if (line.skuId % 2 == 0) coupon.applicableSkuIds.push_back(line.skuId);
    payState.selectedCoupon = coupon;
    aggregate.setCouponAmount("25");
    aggregate.setUsedPoints(500, 100);
    payState.pointsDeductionAmount = aggregate.pointsAmount();
    service_module::OpenStorePayment cash;
    cash.id = 1;
    cash.name = QStringLiteral("Cash");
    aggregate.setPaymentAmount(cash, aggregate.payableAmount());

    pos_module::SettlementOrderSnapshot snapshot{
        .aggregate = aggregate, .parameter = parameter, .state = payState};
    snapshot.canDeductPoints = true;
    snapshot.deductRuleId = 31;
    snapshot.orderNumber = "PO202403050001";
    snapshot.now = localNow();
    snapshot.companyDateFormat = QStringLiteral("dd/MM/yyyy");
    const std::optional<std::string> serverTime = "2024-03-06 08:00:05";
    for (auto _ : state) {
        auto order = pos_module::buildSettlementOrder(snapshot, serverTime);
        if (order.isLeft()) {
            state.SkipWithError("the body was not built");
            break;
        }
        if (state.range(0) == 1) {
            auto json = order.right().toJson();
            benchmark::DoNotOptimize(json);
        } else {
            benchmark::DoNotOptimize(order);
        }
    }
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_SettlementBuildOrder200Lines)->ArgName("json")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
