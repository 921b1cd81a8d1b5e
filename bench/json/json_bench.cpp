// A page of 1,000 SKU or store records through the entity readers and writers.
//   ReadWrite: decoded JSON -> fromJson -> toJson (the converter's own work; the goal is 50 MB/s)
//   TextRoundTrip: text -> parse -> fromJson -> toJson -> text (what a stored page costs end to end)
// Bytes processed are the page's JSON text.

#include <benchmark/benchmark.h>

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/sku_entity.h"
#include "data_module/src/entity/store_entity.h"

#include <string>

namespace {

using data_module::json::Json;

// Times the conversion of 1,000-record JSON arrays to lists of entities and back. skuPage and
// storePage build the arrays, and the templates readWrite and textRoundTrip hold the timed loops
// for whichever entity type they are given. Four small functions pair a type with its page, since
// a registered benchmark takes only the state. The page is complete before a template is entered,
// so building it is never timed.
Json skuPage() {
    Json page = Json::array();
    for (int i = 0; i < 1000; ++i) {
        // Only goodsId and skuId vary, in step: record 42 has goodsId 100042 and skuId 500042. All
        // other fields repeat, so the records are of equal length and the page size is fixed.
        page.push_back(Json::parse(
            R"({"goodsId":)" + std::to_string(100000 + i) + R"(,"skuId":)" + std::to_string(500000 + i) +
            R"(,"name":"Green tea 500 ml","stock":120,"totalStock":340,"minPrice":"12.50",)"
            R"("maxPrice":"15.00","attributeName":"Size","unitNum":1,"attributeValue":"500 ml",)"
            R"("mainImg":"https://img.example/sku/1.png","originalMainImg":"https://img.example/sku/1o.png",)"
            R"("goodUnitName":"bottle","unitType":1,"goodUnitId":3,"attributeType":2,"count":"2.5",)"
            R"("saleTaxRate":"16","sellPrice":"14.00","wholesalePrice":"11.20","levePriceData":[)"
            R"({"name":"VIP","id":1,"price":13.5},{"name":"Staff","id":2,"price":12.0}],)"
            R"("serialGoodStatus":false})"));
    }
    return page;
}

Json storePage() {
    Json page = Json::array();
    for (int i = 0; i < 1000; ++i) {
        // Only the id varies. The second payment type holds a child with the same fields, so
        // reading and writing a store has to go one level down into payTypeList. The data and
        // valueVal nulls, next to a valueVal of 5, take in both the absent and the present case.
        page.push_back(Json::parse(
            R"({"id":)" + std::to_string(i) +
            R"(,"companyId":"1203","storeName":"North Street","storeWarehouseId":77,"number":"S-0001",)"
            R"("provinceId":1,"provinceName":"Nairobi","cityId":2,"cityName":"Nairobi","regionId":3,"regionName":"Westlands",)"
            R"("detailAddress":"12 Market Road","contactName":"Ana","contactTel":"+254700000000","data":null,"status":1,)"
            R"("payTypeList":[{"id":1,"name":"Cash","status":1,"isDefault":1,"icon":"cash.png","accountType":0,)"
            R"("paymentType":0,"children":[],"valueVal":null},{"id":2,"name":"Mobile","status":1,"isDefault":0,)"
            R"("icon":"m.png","accountType":1,"paymentType":1,"children":[{"id":3,"name":"M-Pesa","status":1,)"
            R"("isDefault":0,"icon":"","accountType":1,"paymentType":0,"children":[],"valueVal":5}],"valueVal":null}]})"));
    }
    return page;
}

// E has to be readable as an element of List<E> and to have a toJson of its own. The page may be a
// temporary of the caller: it lives until this call returns.
template <class E>
void readWrite(benchmark::State& state, const Json& page) {
    data_module::initDataJsonConvert();
    // Measured once before the loop, so that printing the page adds nothing to the timed work.
    const auto bytes = static_cast<int64_t>(page.dump().size());
    for (auto _ : state) {
        auto entities = data_module::fromJsonAsT<data_module::List<E>>(page);
        Json out = Json::array();
        // Entities are written one by one into an array, which gives back the shape of the page
        // that was read.
        for (const auto& e : *entities) out.push_back(e.toJson());
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Does the work of readWrite with a parse before and a dump after. Both count the length of
// page.dump() as their bytes, so for one entity type the gap between the two rates is the cost of
// handling text.
template <class E>
void textRoundTrip(benchmark::State& state, const Json& page) {
    data_module::initDataJsonConvert();
    const std::string text = page.dump();
    for (auto _ : state) {
        // Parses afresh in every iteration; the decoded page passed in is used only to make the
        // text.
        auto entities = data_module::fromJsonAsT<data_module::List<E>>(Json::parse(text));
        Json out = Json::array();
        for (const auto& e : *entities) out.push_back(e.toJson());
        std::string written = out.dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The argument skuPage() is evaluated before readWrite starts, so its 1,000 parses fall outside
// the timed loop.
void SkuReadWrite(benchmark::State& state) {
    readWrite<data_module::SkuEntity>(state, skuPage());
}
void StoreReadWrite(benchmark::State& state) {
    readWrite<data_module::StoreEntity>(state, storePage());
}
void SkuTextRoundTrip(benchmark::State& state) {
    textRoundTrip<data_module::SkuEntity>(state, skuPage());
}
void StoreTextRoundTrip(benchmark::State& state) {
    textRoundTrip<data_module::StoreEntity>(state, storePage());
}

BENCHMARK(SkuReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreReadWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(SkuTextRoundTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(StoreTextRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
