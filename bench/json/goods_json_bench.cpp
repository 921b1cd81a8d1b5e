// Goods records through the entity readers and writers.
//   GoodsPageReadWrite: a pull page of 100 goods with 10 SKUs each, decoded JSON -> fromJson ->
//     toJson (the converter's own work; the goal is 30 MB/s on one core)
//   GoodsPageTextRoundTrip: the same page from its text and back to text
//   StoredGoodsMetaRead: one goods item's stored "meta" text -> parse -> fromJson, as a row is read
// Bytes processed are the JSON text read.

#include <benchmark/benchmark.h>

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"

#include <string>

namespace {

using data_module::json::Json;

// Builds goods records whose ids derive from an index and times their conversion between JSON and
// entities. goodsItem makes one goods with its SKUs, and goodsPage wraps 100 of them with a server
// time. The benchmarks read such data through fromJsonAsT or GoodsEntity::fromJson and write it
// back with toJson, with or without the text parsing and printing around it. Each calls
// initDataJsonConvert before its first conversion, and builds its input before the timed loop.
// Nothing is random, so runs are comparable.
Json goodsItem(int i) {
    const std::string id = std::to_string(i);
    // Adjacent literals join at compile time and + splices in the numbers, so each piece has to
    // end and begin at the right quote or comma, or the parse throws. Item 7 gets id 90007,
    // goodsId 3007, spuCode "SPU7" and a name ending in "#7".
    Json spu = Json::parse(
        R"({"id":)" + std::to_string(90000 + i) + R"(,"goodsId":)" + std::to_string(3000 + i) +
        R"(,"spuCode":"SPU)" + id +
        R"(","goodUnitId":10,"saleTaxRate":"16",)"
        R"("goodsTaxType":{"id":1,"taxName":"VAT","taxRate":"16","emptyRateFlag":0},"name":"Green tea 500 ml #)" +
        id +
        R"(","multiUnitData":[{"nums":1,"name":"piece","goodUnitId":10},{"nums":12,"name":"box","goodUnitId":20}],)"
        R"("attributeData":[{"attributeGroupId":7,"attributeGroupName":"Size","attributeList":[)"
        R"({"id":71,"name":"Small","disabled":false},{"id":72,"name":"Large","disabled":false}]}],)"
        R"("retailPrice":"55.50","showRetailPrice":"55.50","currency":"KES","currentSkuId":70000,"currentGoodUnitId":10,)"
        R"("unitType":1,"attributeType":1,"sales":"12.5","publishStatus":1,"firstCategoryId":100,"secondCategoryId":101,)"
        R"("updateTime":"2024-03-05 10:15:00","redeemConfig":{"spuId":3000,"ruleId":4,"pointsRequired":100,)"
        R"("deductibleAmount":"1"},"serial":false,"mainImg":"https://img.example/goods/3000.png",)"
        R"("originalMainImg":"https://img.example/goods/3000o.png","isBundle":true,"isAddOn":false,)"
        R"("isGiftPurchase":false,"isPriceDrop":true,"isPresale":false,"taxContractVersion":1,)"
        R"("saleTaxSelectionType":"SINGLE_RATE","taxSelection":{"contractVersion":1,"selectionType":"SINGLE_RATE",)"
        R"("selectionId":11,"selectionName":"VAT 16%","aggregateRate":"16","enabledForSelection":true,"components":[)"
        R"({"taxItemId":11,"taxName":"VAT","rate":"16","sortNo":1,"externalTaxCode":"B"}]}})");
    Json skus = Json::array();
    for (int j = 0; j < 10; ++j) {
        // Ten numbers are set aside per goods, so the SKU ids of a page do not collide: goods 7
        // gets 70070 to 70079, and 100 goods end at 70999. More than 10 SKUs per goods would run
        // into the next goods' range.
        const std::string sku = std::to_string(70000 + i * 10 + j);
        // Even SKUs take unit 10 and odd ones unit 20, the two units listed in the goods'
        // multiUnitData. The parentheses around the choice are needed because + binds tighter than
        // ?:.
        skus.push_back(Json::parse(
            R"({"id":)" + sku + R"(,"skuId":)" + std::to_string(50000 + i * 10 + j) + R"(,"skuCode":"SKU)" +
            sku + R"(","barcode":"6001)" + sku + R"(","goodUnitId":)" + (j % 2 ? "20" : "10") +
            R"(,"retailPrice":"55.50","stock":"120.25","publishStatus":1,"priceDropDiscountRate":10,)"
            R"("lowestPrice":"50.00","showLowestPrice":"0","isBundle":true,"isAddOn":false,"isGiftPurchase":false,)"
            R"("isPriceDrop":true,"isPresale":false,"isPromotionItem":true,"isSubBundle":false,"isSubAddOn":false,)"
            R"("attributeList":[{"id":71,"name":"Small","attributeGroupName":"Size","attributeGroupId":7}],)"
            R"("productionMethod":null})"));
    }
    // A braced list whose entries are all pairs starting with a string becomes a JSON object, not
    // an array, so this gives the two keys spuData and skuData.
    return Json{{"spuData", spu}, {"skuData", skus}};
}

Json goodsPage() {
    Json items = Json::array();
    for (int i = 0; i < 100; ++i) items.push_back(goodsItem(i));
    return Json{{"serverTime", "2024-03-05 10:15:00"}, {"offlineData", items}};
}

void GoodsPageReadWrite(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const Json page = goodsPage();
    for (auto _ : state) {
        // The page is already decoded, so only the building of the entity and of the new JSON tree
        // is timed.
        auto entity = data_module::fromJsonAsT<data_module::OfflineGoodsEntity>(page);
        Json out = entity->toJson();
        benchmark::DoNotOptimize(out);
    }
    // Dumping the page here, after the loop, keeps the printing out of the measured time; it
    // serves only to learn how many bytes the decoded page stands for.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.dump().size()));
}

void GoodsPageTextRoundTrip(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const std::string text = goodsPage().dump();
    for (auto _ : state) {
        // Parsing is inside the loop on purpose, as is the dump below: together they are what this
        // adds to GoodsPageReadWrite. Only the input text counts as bytes, not the text written.
        auto entity = data_module::fromJsonAsT<data_module::OfflineGoodsEntity>(Json::parse(text));
        std::string written = entity->toJson().dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void StoredGoodsMetaRead(benchmark::State& state) {
    data_module::initDataJsonConvert();
    // The item passes through the entity once first, so the text timed below is in the form toJson
    // writes, not the form goodsItem builds.
    const std::string meta = data_module::GoodsEntity::fromJson(goodsItem(7)).toJson().dump();
    for (auto _ : state) {
        auto goods = data_module::GoodsEntity::fromJson(Json::parse(meta));
        benchmark::DoNotOptimize(goods);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(meta.size()));
}

BENCHMARK(GoodsPageReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(GoodsPageTextRoundTrip)->Unit(benchmark::kMillisecond);
// Shown in microseconds because an iteration reads one goods item, where the two above handle a
// page of 100.
BENCHMARK(StoredGoodsMetaRead)->Unit(benchmark::kMicrosecond);

}  // namespace
