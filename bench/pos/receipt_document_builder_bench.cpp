// The receipt document of a 200-line order whose lines carry bundle, add-on and gift items, on a
// template with every item on. Goal: under 5 ms on one core.

#include "core_base/generated/l10n/l10n.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/render/receipt_render_document_builder.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <benchmark/benchmark.h>

namespace {

using data_module::PromotionBundledItem;
using data_module::ReceiptValue;

// Switches a template item on with its label. Only the table columns for name, price and total ask
// for a width other than 1.
ReceiptValue on(std::string label, int64_t width = 1) {
    ReceiptValue v;
    v.value = std::move(label);
    v.enabled = true;
    v.width = width;
    return v;
}

// Each section of the template is an optional, so it has to be emplaced before its items are
// assigned; writing through an empty one is undefined behaviour.
data_module::ReceiptEntity everyItemOn() {
    data_module::ReceiptEntity t;
    t.company.emplace();
    t.company->companyName = on("Pavu Traders");
    t.company->taxIdName = on("PIN");
    t.document.emplace();
    t.document->documentTitle = on("Sales Receipt");
    t.document->documentNumber = on("No.");
    t.document->documentDate = on("Date");
    t.table.emplace();
    t.table->goodsName = on("Item", 3);
    t.table->quantity = on("Qty");
    t.table->price = on("Price", 2);
    t.table->taxRate = on("Tax");
    t.table->total = on("Total", 2);
    t.total.emplace();
    t.total->total = on("Total");
    t.total->totalQuantity = on("Qty");
    t.total->discount = on("Discount");
    t.total->taxSummary = on("Tax Summary");
    t.total->payment = on("Payments");
    t.other.emplace();
    t.other->showSerialNo = on("");
    t.other->showSpecification = on("");
    return t;
}

PromotionBundledItem promotionItem(int n) {
    PromotionBundledItem item;
    item.name = "Item " + std::to_string(n);
    item.qty = 2;
    item.priceIncludingTax = "10.35";
    item.goodTaxRate = "16";
    // Puts an empty tax type into the optional first, since the assignments below write through
    // it.
    item.goodsTaxType = data_module::TaxTypeEntity{};
    item.goodsTaxType->id = 3;
    item.goodsTaxType->taxName = "VAT";
    item.goodsTaxType->taxRate = "16";
    item.excludingTaxAmount = "17.84";
    item.goodTaxAmount = "2.86";
    item.serial = std::vector<std::string>{"S" + std::to_string(n)};
    return item;
}

data_module::OrdersVo largeOrder(int lines) {
    data_module::OrdersVo order;
    // The total is a fixed text and is not derived from the lines: 200 of them at 1.5 x 100.333
    // would come to 30099.90. The payment below repeats the same 99999.99.
    order.form =
        data_module::OrdersFormVo{.number = "SO-1", .total = "99999.99", .discount = "1", .status = "1"};
    order.posInfoList.emplace();
    for (int i = 0; i < lines; ++i) {
        data_module::PosInfoVo line;
        line.goodsName = "Goods " + std::to_string(i);
        line.priceIncludingTax = "100.333";
        // A fractional quantity with a price of three decimals: 1.5 x 100.333 is 150.4995, so a
        // line amount does not come out even in cents.
        line.nums = core_module::QuantityElement::from(1.5);
        line.saleTaxRate = "16";
        line.taxType = data_module::TaxTypeEntity{};
        line.taxType->id = 3;
        line.taxType->taxName = "VAT";
        line.taxType->taxRate = "16";
        line.taxableAmount = "86.21";
        line.goodTaxAmount = "13.79";
        line.serial = std::vector<std::string>{"SN-" + std::to_string(i)};
        // The remainder gives each line exactly one promotion kind. Of 200 lines, 67 get a bundle
        // of two items, 67 an add-on and 66 a gift, which makes 267 promotion items beside the
        // goods.
        if (i % 3 == 0)
            line.bundleVo = data_module::PromotionBundleVo{1, "20", {promotionItem(i), promotionItem(i + 1)}};
        if (i % 3 == 1) line.addOnVo = data_module::PromotionAddOnVo{2, "9.5", {promotionItem(i)}};
        if (i % 3 == 2) line.giftVo = data_module::PromotionGiftVo{3, "0", {promotionItem(i)}};
        order.posInfoList->push_back(std::move(line));
    }
    order.settlementList =
        std::vector<data_module::SettlementVo>{{.paymentTypeDesc = "Cash", .amount = "99999.99"}};
    return order;
}

void BM_BuildReceiptOf200Lines(benchmark::State& state) {
    int argc = 0;
    static QCoreApplication app(argc, nullptr);
    // Blocks until the English texts are loaded, so that loading them is not part of the first
    // timed build.
    QCoro::waitFor(core_module::S::load(core_module::intl::Locale("en")));
    // Order and template are built once and stay constant, so each iteration builds the document
    // from the same input.
    const auto order = largeOrder(200);
    const std::optional<data_module::ReceiptEntity> receiptTemplate = everyItemOn();
    for (auto _ : state) {
        auto document =
            pos_module::ReceiptRenderDocumentBuilder::build(order, std::nullopt, receiptTemplate, {});
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_BuildReceiptOf200Lines)->Unit(benchmark::kMillisecond);

}  // namespace
