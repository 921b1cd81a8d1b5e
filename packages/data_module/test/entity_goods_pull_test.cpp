/*
 * Checks the goods records that a pull brings in: the page with its offline data, the goods in it
 * and their units for sale. Small JSON texts test reading and writing, a recording logger shows
 * which prices are refused, and a saved page of 100 goods shows that one bad item makes the whole
 * page fail. The price test swaps the logger registered in DI, which is shared state, and takes it
 * out again at its end.
 */
#include "entity_test_support.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_pull_entity.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

namespace data_module::testing {
namespace {

class GoodsPullTest : public JsonTest {};

TEST_F(GoodsPullTest, NewRecordsHoldTheirDefaultsAndWriteEveryKey) {
    // the ids left to us start as 0
    expectEmptyWrite<GoodsPosPullSkuItem>("id,skuId,goodUnitId,publishStatus,retailPrice",
                                          R"({"id":0,"skuId":0,"goodUnitId":0})");
    // stock and skuList have no default, so goods that came without a stock differ from goods with
    // a stock of 0.
    expectEmptyWrite<GoodsPosPullSpuItem>("id,goodsId,publishStatus,stock,skuList",
                                          R"({"id":0,"goodsId":0})");
    expectEmptyWrite<GoodsPublishStatusOfflineEntity>("serverTime,offlineData");
}

TEST_F(GoodsPullTest, ValuesAsTheyAreReadAndWritten) {
    // A stock is normalized: "12.50" is written as "12.5" and "lots" as "0". A missing or null
    // skuList stays null and an empty one stays empty. In the last row the bad entry "x" makes its
    // goods unreadable, so the page reports a Null among its items rather than the text that
    // caused it.
    const RewriteCase cases[] = {
        {"sku", R"({"retailPrice":12.5,"publishStatus":"1","id":"70001"})",
         R"({"id":70001,"skuId":0,"goodUnitId":0,"publishStatus":1,"retailPrice":"12.5"})"},
        {"sku", R"({"retailPrice":null,"id":null,"skuId":"x"})",
         R"({"id":0,"skuId":0,"goodUnitId":0,"publishStatus":null,"retailPrice":null})"},
        {"spu", R"({"id":5,"goodsId":3001,"stock":12.5})",
         R"({"id":5,"goodsId":3001,"publishStatus":null,"stock":"12.5","skuList":null})"},
        {"spu", R"({"stock":"12.50"})",
         R"({"id":0,"goodsId":0,"publishStatus":null,"stock":"12.5","skuList":null})"},
        {"spu", R"({"stock":"lots","skuList":[]})",
         R"({"id":0,"goodsId":0,"publishStatus":null,"stock":"0","skuList":[]})"},
        {"spu", R"({"skuList":[{"id":1},null]})",
         "fails: type 'Null' is not a subtype of type 'GoodsPosPullSkuItem'"},
        {"spu", R"({"skuList":{"id":1}})", "fails: type '_Map<String, dynamic>' is not a subtype"},
        {"page", R"({"serverTime":"2024-03-05 11:00:00","offlineData":[]})",
         R"({"serverTime":"2024-03-05 11:00:00","offlineData":[]})"},
        {"page", R"({"offlineData":[null]})",
         "fails: type 'Null' is not a subtype of type 'GoodsPosPullSpuItem'"},
        {"page", R"({"offlineData":[{"skuList":[{"retailPrice":"1"},"x"]}]})", "fails: type 'Null'"},
    };
    const Writers writers = {{"sku", rewritten<GoodsPosPullSkuItem>},
                             {"spu", rewritten<GoodsPosPullSpuItem>},
                             {"page", rewritten<GoodsPublishStatusOfflineEntity>}};
    expectRewrites(writers, cases);
}

// A price text that is no number would sell the goods for 0, a negative or huge one at a figure no
// shop means: it is no price (the pull keeps the stored one), and it is logged.
TEST_F(GoodsPullTest, APriceThatIsNoNumberIsNoPriceAndIsLogged) {
    // Keeps the logged entries in memory; the test holds its own pointer so that it can read them
    // after the logger has been handed to DI.
    auto sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    // Takes out whatever logger is registered, so that the recording one below is the one in use.
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
    core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
        std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    struct Case {
        const char* price;  // the JSON value of "retailPrice"
        std::optional<std::string> read;
    };
    // An accepted price keeps its text, so "12.50" is not shortened as a stock would be. Zero is a
    // valid price. The upper limit lies between the last accepted value, 999999999999999.99, and
    // 1e15, which is refused.
    const Case cases[] = {
        {R"("abc")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("NaN")", std::nullopt},
        {R"("Infinity")", std::nullopt},
        {R"("12.50")", "12.50"},
        {"12.5", "12.5"},
        {"0", "0"},
        // no shop sells below nothing or past what its money figures hold
        {R"("-3")", std::nullopt},
        {R"("-5")", std::nullopt},
        {"-0.01", std::nullopt},
        {R"("1e400")", std::nullopt},
        {"1e15", std::nullopt},
        {R"("999999999999999.99")", "999999999999999.99"},
        {"null", std::nullopt},
    };
    using Reader = std::function<std::optional<std::string>(const Json&)>;
    // Three records carry a retail price and must follow the same rule; the name in front is what
    // the warning has to mention.
    const std::vector<std::pair<const char*, Reader>> records = {
        {"GoodsPosPullSkuItem.retailPrice",
         [](const Json& map) { return GoodsPosPullSkuItem::fromJson(map).retailPrice; }},
        {"GoodsSkuData.retailPrice", [](const Json& map) { return GoodsSkuData::fromJson(map).retailPrice; }},
        {"GoodsSpuData.retailPrice", [](const Json& map) { return GoodsSpuData::fromJson(map).retailPrice; }},
    };
    for (const auto& [where, read] : records) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(where) + " " + c.price);
            // Entries would otherwise add up over the cases, and the count below expects one at
            // most.
            sink->records.clear();
            // The price is pasted in as raw JSON, so the table can hold quoted texts and bare
            // numbers alike.
            const Json map = Json::parse(std::string(R"({"id":1,"retailPrice":)") + c.price + "}");
            EXPECT_EQ(read(map), c.read);
            // A null price also reads as none, but it is merely absent: no warning is expected for
            // it.
            const bool refused = !c.read && std::string(c.price) != "null";
            ASSERT_EQ(sink->records.size(), refused ? 1u : 0u);
            if (refused) {
                EXPECT_EQ(sink->records[0].level, "warn");
                EXPECT_TRUE(sink->records[0].message.contains(QString::fromLatin1(where)))
                    << sink->records[0].message.toStdString();
            }
        }
    }
    // The recording logger must not stay registered for tests that run after this one.
    core_module::DI::unregister<zq_logger_kit::AppLogger>();
}

TEST_F(GoodsPullTest, ABadItemFailsThePageForItsCaller) {
    const Json seeded = seed("offline_price_and_publish_record_v3.json");
    const auto page = fromJsonAsT<GoodsPublishStatusOfflineEntity>(seeded);
    ASSERT_TRUE(page && page->offlineData);
    ASSERT_EQ(page->offlineData->size(), 100u);
    // The complete page must come back as the same text, including its key order.
    EXPECT_EQ(page->toJson().dump(), seeded.dump());

    Json bad = seeded;
    // Breaks a single entry, the second unit of item 57, and leaves the other 99 goods as they
    // were.
    bad["offlineData"][57]["skuList"][1] = nullptr;
    // For the page, the converter logs the failure and then throws it on, whereas for other
    // records it returns an empty result. The caller can thus tell a broken page from one that has
    // nothing to offer.
    EXPECT_THROW(fromJsonAsT<GoodsPublishStatusOfflineEntity>(bad), json::JsonTypeError);
    EXPECT_NE(allLines().find("asT<GoodsPublishStatusOfflineEntity>"), std::string::npos) << allLines();
    // an item on its own still reads as none, like any record
    EXPECT_FALSE(fromJsonAsT<GoodsPosPullSpuItem>(bad["offlineData"][57]));
}

}  // namespace
}  // namespace data_module::testing
