// One key of the settlement's number pad (SettlementNumberPadEvent to the emitted state) on the
// 200-line cart of the allocation benchmark: the key rewrites the current payment line, the
// settlement recalculates and a new state is built. Goal: well under 2 ms a key.
// Measured (Release, shared 8-core machine): about 1.65 ms a key, nearly all of it the full reprice
// of the lines that every change of the settlement runs (the 200-line reprice alone: about 1.85 ms
// in the same run of the allocation benchmark).

#include "core_module/src/di/di.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "pos_module/src/screen/settlement/settlement_pay_bloc.h"
#include "zq_http_kit/src/connection_checker_service.h"
#include "zq_http_kit/src/connectivity_client.h"
#include "zq_logger_kit/src/app_logger.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace data_module;

TaxSelection padBenchVat() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::singleRate,
         .selectionId = 7,
         .selectionName = "VAT",
         .aggregateRate = "16",
         .components = {TaxComponent{.taxItemId = 7, .taxName = "VAT", .rate = "16", .sortNo = 1}}});
}

TaxSelection padBenchGst() {
    return TaxSelection(
        {.contractVersion = 1,
         .selectionType = TaxSelectionType::taxGroup,
         .selectionId = 20,
         .selectionName = "GST 18",
         .aggregateRate = "18",
         .components = {TaxComponent{.taxItemId = 11, .taxName = "CGST", .rate = "9", .sortNo = 1},
                        TaxComponent{.taxItemId = 12, .taxName = "SGST", .rate = "9", .sortNo = 2}}});
}

PromotionBundledItem padBenchItem(int64_t skuId, std::string price, int64_t qty, bool contract) {
    PromotionBundledItem i;
    i.skuId = skuId;
    i.retailPrice = std::move(price);
    i.qty = qty;
    i.saleTaxRate = "16";
    if (contract) {
        const auto selection = padBenchVat();
        i.taxContractVersion = 1;
        i.taxSelectionType = "SINGLE_RATE";
        i.taxSelectionId = 7;
        i.taxAggregateRate = "16";
        i.taxSelection = selection;
    }
    return i;
}

template <class Kind>
std::shared_ptr<Kind> padBenchPromotion(const SkuItem& line, std::vector<PromotionBundledItem> items = {}) {
    auto p = std::make_shared<Kind>();
    p->retailPrice = line.originPrice;
    p->bundledItems = std::move(items);
    return p;
}

// Lines cycle through no promotion, a price drop, a gift, an add-on, a bundle and a presale;
// every third line and every other promotion item is sold under a tax contract.
std::vector<SkuItem> padBenchCart(int size) {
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
                auto p = padBenchPromotion<PromotionPriceDrop>(line);
                p->activePrice = std::to_string(8 + i % 7) + ".5";
                line.promotion = p;
                break;
            }
            case 2: {
                auto p = padBenchPromotion<PromotionGift>(line, {padBenchItem(child, "12.5", 1, i % 4 == 0)});
                p->qty = 1;
                line.promotion = p;
                break;
            }
            case 3: {
                auto p = padBenchPromotion<PromotionAddOn>(
                    line, {padBenchItem(child, "7.3", 1, true), padBenchItem(child + 1, "4.99", 2, false)});
                p->addPrice = "9.9";
                line.promotion = p;
                break;
            }
            case 4: {
                auto p = padBenchPromotion<PromotionBundle>(
                    line, {padBenchItem(child, "15.75", 1, false), padBenchItem(child + 1, "3.2", 3, true)});
                p->bundledPrice = "29.99";
                line.promotion = p;
                break;
            }
            case 5: {
                auto p = padBenchPromotion<PromotionPresale>(line);
                p->depositAmount = "2";
                p->deductibleAmount = "5";
                line.promotion = p;
                break;
            }
            default:
                break;
        }
        if (i % 3 == 0) {
            const auto selection = i % 2 == 0 ? padBenchVat() : padBenchGst();
            line.taxContractVersion = 1;
            line.saleTaxSelectionType = std::string(wireValue(*selection.selectionType()));
            line.saleTaxGroupId = selection.selectionId();
            line.taxSelection = selection;
        }
        cart.push_back(std::move(line));
    }
    return cart;
}

class PadBenchConnectivity : public zq_http_kit::ConnectivityClient {};

QCoro::Task<zq_http_kit::ConnectionCheckerService::LookupOutcome> padBenchLookup(std::string,
                                                                                 zq_http_kit::Duration) {
    co_return zq_http_kit::ConnectionCheckerService::LookupOutcome::found;
}

// Alternates a digit and the delete key on the current line, so that every key changes the state.
void BM_SettlementNumberPadKey200Lines(benchmark::State& state) {
    // the debug lines are built as in the application; the log files are not part of the figure
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>());
    zq_http_kit::ConnectionCheckerService::Options checks;
    checks.targets = {{"primary", ""}};
    checks.lookup = padBenchLookup;
    checks.connectivity = std::make_shared<PadBenchConnectivity>();
    zq_http_kit::ConnectionCheckerService checker(checks);

    pos_module::SettlementPayBlocOptions options;
    options.connectionChecker = &checker;
    options.showMsg = [](const QString&) {};
    pos_module::SettlementParameter parameter(7, padBenchCart(200), "", std::nullopt, std::nullopt,
                                              std::nullopt, localNow(), std::nullopt, std::nullopt, false,
                                              std::string("0"));
    pos_module::SettlementPayBloc bloc(std::move(parameter), options);
    for (int i = 0; i < 50 && bloc.state().dataLoadingStatus != pos_module::DataLoadingStatus::success; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    service_module::OpenStorePayment cash;
    cash.id = 1;
    cash.name = QStringLiteral("Cash");
    bloc.add(pos_module::SettlementSelectPayment{cash});
    if (bloc.state().payments.empty()) state.SkipWithError("no payment line");

    bool digit = true;
    for (auto _ : state) {
        bloc.add(pos_module::SettlementNumberPadEvent{.key = digit ? "5" : "", .isDelete = !digit});
        digit = !digit;
        benchmark::DoNotOptimize(bloc.state().payments);
    }
    bloc.close();
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}
BENCHMARK(BM_SettlementNumberPadKey200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
