// One full reprice of a 200-line point-of-sale cart: every promotion kind, an order discount, an
// order coupon and lines sold under a tax contract. Goal: well under 1 ms per reprice.
// Measured (Release, shared 8-core machine): about 1.75 ms, a third of it in the tax snapshots;
// about 1.2 ms without contract lines.

#include "core_module/src/di/di.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/entity/order_coupon_entity.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "zq_logger_kit/src/app_logger.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace data_module;

TaxSelection vatSelection() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::singleRate,
         .selectionId = 7,
         .selectionName = "VAT",
         .aggregateRate = "16",
         .components = {TaxComponent{.taxItemId = 7, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
}

TaxSelection gstGroup() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::taxGroup,
         .selectionId = 20,
         .selectionName = "GST 18",
         .aggregateRate = "18",
         .components = {TaxComponent{.taxItemId = 11, .taxName = "CGST", .rate = "9", .sortNo = 1},
                        TaxComponent{.taxItemId = 12, .taxName = "SGST", .rate = "9", .sortNo = 2}}});
}

PromotionBundledItem item(int64_t skuId, std::string price, int64_t qty, bool contract) {
    PromotionBundledItem i;
    i.skuId = skuId;
    i.retailPrice = std::move(price);
    i.qty = qty;
    i.saleTaxRate = "16";
    if (contract) {
        const auto selection = vatSelection();
        i.taxContractVersion = 1;
        i.taxSelectionType = "SINGLE_RATE";
        i.taxSelectionId = 7;
        i.taxAggregateRate = "16";
        i.taxSelection = selection;
    }
    return i;
}

template <class Kind>
std::shared_ptr<Kind> promotionOf(const SkuItem& line, std::vector<PromotionBundledItem> items = {}) {
    auto p = std::make_shared<Kind>();
    p->retailPrice = line.originPrice;
    p->bundledItems = std::move(items);
    return p;
}

// Lines cycle through no promotion, a price drop, a gift, an add-on, a bundle and a presale;
// every third line and every other promotion item is sold under a tax contract.
std::vector<SkuItem> mixedCart(int size) {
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
                auto p = promotionOf<PromotionPriceDrop>(line);
                p->activePrice = std::to_string(8 + i % 7) + ".5";
                line.promotion = p;
                break;
            }
            case 2: {
                auto p = promotionOf<PromotionGift>(line, {item(child, "12.5", 1, i % 4 == 0)});
                p->qty = 1;
                line.promotion = p;
                break;
            }
            case 3: {
                auto p = promotionOf<PromotionAddOn>(
                    line, {item(child, "7.3", 1, true), item(child + 1, "4.99", 2, false)});
                p->addPrice = "9.9";
                line.promotion = p;
                break;
            }
            case 4: {
                auto p = promotionOf<PromotionBundle>(
                    line, {item(child, "15.75", 1, false), item(child + 1, "3.2", 3, true)});
                p->bundledPrice = "29.99";
                line.promotion = p;
                break;
            }
            case 5: {
                auto p = promotionOf<PromotionPresale>(line);
                p->depositAmount = "2";
                p->deductibleAmount = "5";
                line.promotion = p;
                break;
            }
            default:
                break;
        }
        if (i % 3 == 0) {
            const auto selection = i % 2 == 0 ? vatSelection() : gstGroup();
            line.taxContractVersion = 1;
            line.saleTaxSelectionType = std::string(wireValue(*selection.selectionType()));
            line.saleTaxGroupId = selection.selectionId();
            line.taxSelection = selection;
        }
        cart.push_back(std::move(line));
    }
    return cart;
}

void BM_CalculateSkuVoList200Lines(benchmark::State& state) {
    // the debug lines are built as in the application; the log files are not part of the figure
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    const auto cart = mixedCart(200);
    OrderCoupon coupon;
    coupon.couponType = 2;
    coupon.deductionAmount = "10";
    for (int i = 0; i < 200; i += 2) coupon.applicableSkuIds.push_back(1000 + i);
    for (auto _ : state) {
        auto values = FinanceUtils::calculateSkuVoList(cart, "123.45", &coupon);
        if (values.isLeft()) state.SkipWithError(values.left().what());
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * 200);
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_CalculateSkuVoList200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The step most chained figures go through: a quotient cut after 18 places, as text.
void BM_PricingQuotient(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(data_module::pricingQuotient("29.99", "41.21"));
}
BENCHMARK(BM_PricingQuotient);

}  // namespace
