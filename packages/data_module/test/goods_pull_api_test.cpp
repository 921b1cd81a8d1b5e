/*
 * Runs the goods pull and the price pull against the fixture's HTTP server and checks both what is
 * sent and what comes back. A pull answers with a left for a failed request or a right holding an
 * optional page. With no fault set, the server returns its seed page, and the decoded page is
 * written back to JSON and compared with that seed. The other tests first put their own answer on
 * the path, to keep two outcomes apart: a damaged page must be a failure, while an empty or absent
 * one is a normal end.
 */
#include "data_module/src/api/goods_pull_api.h"

#include "pull_api_fixture.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace data_module {
namespace {

using pavu_test::await;
using zq_http_kit::Json;

constexpr const char* kGoodsPullApiPath = "/api/pos/posPull/storeGoodsOfflineRecordV3";
constexpr const char* kPricePath = "/api/pos/posPull/offlinePriceAndPublishRecordV3";

class GoodsPullApiTest : public PullApiFixture {
protected:
    // A pull body as its worker sends it.
    static Json pullBody() {
        // The nulls are deliberate members of the body: the goods test compares the sent request
        // with this value, so a null key dropped on the way would fail it.
        return Json{
            {"page", nullptr},           {"size", 100},          {"pageType", 1},        {"storeId", 7},
            {"lastUpdateTime", nullptr}, {"lastMaxId", nullptr}, {"forceRefresh", false}};
    }
};

TEST_F(GoodsPullApiTest, APageOfAHundredGoodsArrivesWhole) {
    const auto result = await(pullGoodsPage(*api, pullBody()));
    ASSERT_TRUE(result.isRight()) << result.left().toString();
    ASSERT_TRUE(result.right().has_value());
    const OfflineGoodsEntity& page = *result.right();
    EXPECT_EQ(page.serverTime, "2024-03-05 10:15:00");
    ASSERT_TRUE(page.offlineData);
    ASSERT_EQ(page.offlineData->size(), 100u);
    const GoodsEntity& last = page.offlineData->back();
    EXPECT_EQ(last.spuData->id, 90099);
    EXPECT_EQ(last.skuData->size(), 2u);
    // The checks above read a few typed fields; this one covers the whole page, so a seed field
    // lost or altered in decoding shows up here.
    EXPECT_EQ(page.toJson(), pullSeedPage("store_goods_offline_record_v3.json"));

    const auto requests = server.requests();
    // One call makes one request; going on to the next page is left to the caller.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kGoodsPullApiPath);
    EXPECT_EQ(Json::parse(requests[0].body), pullBody());
}

TEST_F(GoodsPullApiTest, APageOfAHundredPriceItemsArrivesWhole) {
    const auto result = await(pullPriceAndPublishPage(*api, pullBody()));
    ASSERT_TRUE(result.isRight()) << result.left().toString();
    ASSERT_TRUE(result.right() && result.right()->offlineData);
    const auto& items = *result.right()->offlineData;
    ASSERT_EQ(items.size(), 100u);
    EXPECT_EQ(items[3].goodsId, 3003);
    // Prices stay text, so the two trailing zeros survive.
    EXPECT_EQ(items[3].skuList->at(1).retailPrice, "780.00");
    EXPECT_EQ(result.right()->toJson(), pullSeedPage("offline_price_and_publish_record_v3.json"));
    EXPECT_EQ(server.requests().at(0).path, kPricePath);
}

// One unreadable record used to make the whole page none, which the pulls take for their end: they
// stopped as if complete and stored the last good page's time, and never pulled the rest.
TEST_F(GoodsPullApiTest, APageWithOneBadRecordIsAFailedRequest) {
    Json badSku = pullSeedPage("store_goods_offline_record_v3.json");
    // The damage is one null deep inside record 42, in its second SKU; the other 99 records stay
    // readable.
    badSku["offlineData"][42]["skuData"][1]["attributeList"] = Json::array({nullptr});
    Json badUnit = pullSeedPage("store_goods_offline_record_v3.json");
    // Index 99 is the last record of the page, so the failure must also come when everything
    // before it has decoded.
    badUnit["offlineData"][99]["spuData"]["multiUnitData"][0] = nullptr;
    Json badItem = pullSeedPage("offline_price_and_publish_record_v3.json");
    // Here the type is wrong instead of a value missing: text where a list belongs.
    badItem["offlineData"][10]["skuList"] = "none";

    struct Case {
        const char* what;
        const char* path;
        Json info;
    };
    const Case cases[] = {
        {"a bad SKU", kGoodsPullApiPath, badSku},
        {"a bad unit", kGoodsPullApiPath, badUnit},
        {"a bad price item", kPricePath, badItem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first two cases share a path, so without clearing, the second could be answered with
        // the body of the first.
        server.clearFaults();
        server.addFault({.path = c.path, .body = pullEnvelope(c.info)});
        const bool goods = std::string(c.path) == kGoodsPullApiPath;
        // The two pulls return different page types, so each branch is reduced to its isLeft()
        // before the conditional joins them.
        const auto failure = goods ? await(pullGoodsPage(*api, pullBody())).isLeft()
                                   : await(pullPriceAndPublishPage(*api, pullBody())).isLeft();
        EXPECT_TRUE(failure);
    }
    server.clearFaults();
    server.addFault({.path = kGoodsPullApiPath, .body = pullEnvelope(badSku)});
    const auto result = await(pullGoodsPage(*api, pullBody()));
    ASSERT_TRUE(result.isLeft());
    // An unreadable page is reported with the general error code and the server-busy text, not
    // with details of the decoding.
    EXPECT_EQ(result.left().code, zq_http_kit::kDefaultErrorCode);
    EXPECT_EQ(result.left().message, zq_http_kit::serverBusyText());
}

TEST_F(GoodsPullApiTest, AnEmptyOrAbsentPageIsStillTheEnd) {
    // The second value is a JSON null, so the envelope carries no page at all.
    for (const Json& info : {Json{{"serverTime", "t"}, {"offlineData", Json::array()}}, Json()}) {
        SCOPED_TRACE(info.dump());
        server.clearFaults();
        server.addFault({.path = kGoodsPullApiPath, .body = pullEnvelope(info)});
        const auto result = await(pullGoodsPage(*api, pullBody()));
        ASSERT_TRUE(result.isRight());
        // Either form of the end will do, no page or an empty one; the first test also keeps the
        // second from reading a page that is not there.
        EXPECT_TRUE(!result.right() || result.right()->offlineData->empty());
    }
}

}  // namespace
}  // namespace data_module
