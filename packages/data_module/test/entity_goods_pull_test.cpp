#include "entity_test_support.h"

#include "data_module/src/entity/goods_pull_entity.h"

namespace data_module::testing {
namespace {

class GoodsPullTest : public JsonTest {};

TEST_F(GoodsPullTest, NewRecordsHoldTheirDefaultsAndWriteEveryKey) {
    // the ids left to us start as 0
    expectEmptyWrite<GoodsPosPullSkuItem>("id,skuId,goodUnitId,publishStatus,retailPrice",
                                          R"({"id":0,"skuId":0,"goodUnitId":0,"retailPrice":"0"})");
    expectEmptyWrite<GoodsPosPullSpuItem>("id,goodsId,publishStatus,stock,skuList",
                                          R"({"id":0,"goodsId":0})");
    expectEmptyWrite<GoodsPublishStatusOfflineEntity>("serverTime,offlineData");
}

TEST_F(GoodsPullTest, ValuesAsTheyAreReadAndWritten) {
    const RewriteCase cases[] = {
        {"sku", R"({"retailPrice":12.5,"publishStatus":"1","id":"70001"})",
         R"({"id":70001,"skuId":0,"goodUnitId":0,"publishStatus":1,"retailPrice":"12.5"})"},
        {"sku", R"({"retailPrice":null,"id":null,"skuId":"x"})",
         R"({"id":0,"skuId":0,"goodUnitId":0,"publishStatus":null,"retailPrice":"0"})"},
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

TEST_F(GoodsPullTest, ABadItemFailsThePageForItsCaller) {
    const Json seeded = seed("offline_price_and_publish_record_v3.json");
    const auto page = fromJsonAsT<GoodsPublishStatusOfflineEntity>(seeded);
    ASSERT_TRUE(page && page->offlineData);
    ASSERT_EQ(page->offlineData->size(), 100u);
    EXPECT_EQ(page->toJson().dump(), seeded.dump());

    Json bad = seeded;
    bad["offlineData"][57]["skuList"][1] = nullptr;
    EXPECT_THROW(fromJsonAsT<GoodsPublishStatusOfflineEntity>(bad), json::JsonTypeError);
    EXPECT_NE(allLines().find("asT<GoodsPublishStatusOfflineEntity>"), std::string::npos) << allLines();
    // an item on its own still reads as none, like any record
    EXPECT_FALSE(fromJsonAsT<GoodsPosPullSpuItem>(bad["offlineData"][57]));
}

}  // namespace
}  // namespace data_module::testing
