// Goods records of the store database turned into grid items, and the grid state's copy.
#include "data_module/src/domain/policy/goods_item_either.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/goods_entity.h"
#include "pos_module/src/manager/goods_retail_price_memory_cache.h"
#include "pos_module/src/screen/goods/goods_list_state.h"
#include "pos_module/src/screen/goods/goods_price_merge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pos_module {
namespace {

// One row of test input. A `publish` of 1 means published, and the tests expect 0 and 2 to be
// skipped. Unit 7 is the piece and 8 the box; 9 has no entry in the goods' unit list.
struct ItemSku {
    int64_t id;
    std::optional<std::string> price;
    int64_t publish = 1;
    int64_t unit = 7;
    int64_t dropRate = 0;
};

// Builds a record that converts successfully as long as a published SKU with a listed unit is
// among the rows. Tests of refusals start from it and take one thing away.
data_module::GoodsEntity itemGoods(const std::vector<ItemSku>& skus) {
    data_module::GoodsEntity goods;
    data_module::GoodsSpuData spu;
    spu.goodsId = 5;
    spu.name = "Kettle";
    spu.goodUnitId = 7;
    spu.unitType = 1;
    spu.attributeType = 0;
    spu.serial = true;
    spu.originalMainImg = "https://img/k.png";
    spu.saleTaxRate = "16";
    // Set for all goods built here, so the item's own flag depends on the SKUs' drop rates: with a
    // rate of 0 it is expected to be false.
    spu.isPriceDrop = true;
    spu.isBundle = true;
    data_module::GoodsSpuDataMultiUnitData piece;
    piece.goodUnitId = 7;
    piece.nums = 1;
    piece.name = "pcs";
    data_module::GoodsSpuDataMultiUnitData box;
    box.goodUnitId = 8;
    box.nums = 12;
    box.name = "box";
    spu.multiUnitData = std::vector<data_module::GoodsSpuDataMultiUnitData>{piece, box};
    goods.spuData = std::move(spu);
    std::vector<data_module::GoodsSkuData> list;
    for (const auto& s : skus) {
        data_module::GoodsSkuData sku;
        sku.id = s.id;
        // Kept apart from the row id, so that mixing up the two ids shows: row 2 has SKU id 1002.
        sku.skuId = s.id + 1000;
        sku.retailPrice = s.price;
        sku.publishStatus = s.publish;
        sku.goodUnitId = s.unit;
        sku.priceDropDiscountRate = s.dropRate;
        // Only row 2 carries the flag, which lets a test see whose flag reached the item.
        sku.isSubAddOn = s.id == 2;
        data_module::GoodsSkuAttribute red;
        red.name = "Red";
        // Left without a name between two named ones, to show that it adds neither text nor an
        // extra separator.
        data_module::GoodsSkuAttribute unnamed;
        data_module::GoodsSkuAttribute large;
        large.name = "L";
        sku.attributeList = std::vector<data_module::GoodsSkuAttribute>{red, unnamed, large};
        list.push_back(sku);
    }
    goods.skuData = std::move(list);
    return goods;
}

// The price SKU supplies id, price and unit, while the highest price, the single-SKU flag and the
// drop rate are taken over the published SKUs together.
TEST(GoodsItemEitherFromGoods, PicksThePublishedSkuWithTheLowestPrice) {
    struct Case {
        const char* name;
        std::vector<ItemSku> skus;
        int64_t id;  // the price SKU; 0: refused
        std::string price;
        std::string maxPrice;
        bool single;
        bool priceDrop;
        int64_t dropRate;
        std::string unitName;
    };
    // With prices 9.5, 4 and 12, row 2 gives the price "4" and row 3 the maximum "12". The kept
    // price is the SKU's own text: "abc" ranks as 0 yet stays "abc", while an absent price becomes
    // "0". With rates 10 and 25, the price comes from row 1 and the rate 25 from row 2.
    const std::vector<Case> cases{
        {"cheapest of three", {{1, "9.5"}, {2, "4"}, {3, "12"}}, 2, "4", "12", false, false, 0, "pcs"},
        {"unpublished skipped", {{1, "1", 0}, {2, "3"}}, 2, "3", "3", true, false, 0, "pcs"},
        {"equal lowest: the earlier", {{1, "5"}, {2, "5.00"}, {3, "5"}}, 1, "5", "5", false, false, 0, "pcs"},
        {"absent price counts 0", {{1, "2"}, {2, std::nullopt}}, 2, "0", "2", false, false, 0, "pcs"},
        {"unreadable price counts 0", {{1, "2"}, {2, "abc"}}, 2, "abc", "2", false, false, 0, "pcs"},
        {"decimals, not text order", {{1, "10"}, {2, "9.99"}}, 2, "9.99", "10", false, false, 0, "pcs"},
        {"drop rate 0 is no price drop", {{1, "3", 1, 7, 0}}, 1, "3", "3", true, false, 0, "pcs"},
        {"the highest drop rate",
         {{1, "3", 1, 7, 10}, {2, "4", 1, 7, 25}},
         1,
         "3",
         "4",
         false,
         true,
         25,
         "pcs"},
        {"the price SKU's unit", {{1, "3", 1, 8}}, 1, "3", "3", true, false, 0, "box"},
        {"no unit entry", {{1, "3", 1, 9}}, 0, "", "", false, false, 0, ""},
        {"nothing published", {{1, "3", 0}, {2, "4", 2}}, 0, "", "", false, false, 0, ""},
        {"no SKUs", {}, 0, "", "", false, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = data_module::GoodsItemEither::fromGoods(itemGoods(c.skus));
        // A refused record has no item to read, so the other columns of such a case are not looked
        // at.
        if (c.id == 0) {
            EXPECT_TRUE(result.isLeft());
            continue;
        }
        ASSERT_TRUE(result.isRight());
        const auto& item = result.right();
        EXPECT_EQ(item.id, c.id);
        EXPECT_EQ(item.skuId, c.id + 1000);
        EXPECT_EQ(item.originPrice, c.price);
        EXPECT_EQ(item.maxOriginPrice, c.maxPrice);
        EXPECT_EQ(item.isSingleSku, c.single);
        EXPECT_EQ(item.isPriceDrop, c.priceDrop);
        EXPECT_EQ(item.priceDropRate, c.dropRate);
        EXPECT_EQ(item.unitName, c.unitName);
    }
}

TEST(GoodsItemEitherFromGoods, CopiesTheGoodsFields) {
    // Row 2 is the cheaper one and sold by the piece; row 3 uses the box. The item is therefore
    // expected with unit 7 and conversion value 1, but marked as having several units.
    const auto result = data_module::GoodsItemEither::fromGoods(itemGoods({{2, "4"}, {3, "6", 1, 8}}));
    ASSERT_TRUE(result.isRight());
    const auto& item = result.right();
    EXPECT_EQ(item.uuid.size(), 36u);
    EXPECT_EQ(item.goodsId, 5);
    EXPECT_EQ(item.name, "Kettle");
    EXPECT_EQ(item.imageURL, "https://img/k.png");
    EXPECT_EQ(item.quantity, core_module::QuantityElement::from(1));
    EXPECT_TRUE(item.isMulUnit);
    EXPECT_FALSE(item.isMulSpecification);
    EXPECT_TRUE(item.isSerial);
    EXPECT_EQ(item.unitId, 7);
    EXPECT_EQ(item.unitConvertValue, 1);
    EXPECT_EQ(item.baseUnitId, 7);
    // The attributes are "Red", a nameless one and "L"; skipping the nameless one gives "Red/L"
    // and not "Red//L".
    EXPECT_EQ(item.specificationAttribute, "Red/L");
    EXPECT_EQ(item.saleTaxRate, std::optional<std::string>("16"));
    EXPECT_TRUE(item.isBundle);
    EXPECT_TRUE(item.isSubAddOn);  // SKU 2's flag
    EXPECT_TRUE(item.serials.empty());
    EXPECT_EQ(item.orderType, 1);
    EXPECT_EQ(item.pointRedeemEnabled, 0);
    EXPECT_FALSE(item.stock.has_value());
    // The uuid is made anew for each conversion, so two items from the same goods can be told
    // apart. It must not be used to recognise a product.
    EXPECT_NE(data_module::GoodsItemEither::fromGoods(itemGoods({{2, "4"}})).right().uuid, item.uuid);
}

// Each record lacks exactly one thing: the goods data, the goods id, the SKU id or the row id. Any
// one of these gaps is enough for a left result.
TEST(GoodsItemEitherFromGoods, RefusesGoodsWithoutTheirIds) {
    auto noGoodsData = itemGoods({{1, "3"}});
    noGoodsData.spuData.reset();
    auto noGoodsId = itemGoods({{1, "3"}});
    noGoodsId.spuData->goodsId.reset();
    auto noSkuId = itemGoods({{1, "3"}});
    (*noSkuId.skuData)[0].skuId.reset();
    auto noRowId = itemGoods({{1, "3"}});
    (*noRowId.skuData)[0].id.reset();
    for (const auto* goods : {&noGoodsData, &noGoodsId, &noSkuId, &noRowId})
        EXPECT_TRUE(data_module::GoodsItemEither::fromGoods(*goods).isLeft());
}

// An override has three states: omitted keeps the 8, a number replaces it, and an explicit empty
// value clears it.
TEST(GoodsListStateCopy, TellsAnExplicitAbsentPromotionFromAnOmittedOne) {
    GoodsListState state;
    state.promotion = 8;
    state.firstlyCategoryId = "200";
    EXPECT_EQ(state.copyWith({}).promotion, std::optional<int64_t>(8));
    EXPECT_EQ(state.copyWith({.totalSize = 3}).promotion, std::optional<int64_t>(8));
    GoodsListStateOverrides clear;
    // The inner type has to be spelled out. This sets the outer optional to hold an empty one;
    // assigning plain `std::nullopt` would empty the outer one, which means "omitted" and would
    // keep the 8.
    clear.promotion = std::optional<int64_t>();
    EXPECT_EQ(state.copyWith(clear).promotion, std::nullopt);
    EXPECT_EQ(state.copyWith(clear).firstlyCategoryId, "200");
    // An empty override gives an equal state, so a comparison can tell whether a copy changed
    // anything.
    EXPECT_EQ(state.copyWith({}), state);
    EXPECT_NE(state.copyWith(clear), state);
}

TEST(GoodsPriceMerge, KeepsTheItemsOwnPriceWhenTheCacheLacksItsSku) {
    data_module::initDataJsonConvert();
    // The loader reports success but stores nothing, so the cache holds only what `putAll` puts in
    // below.
    GoodsRetailPriceMemoryCache cache(
        311,
        [](int64_t, std::vector<data_module::GoodsPosPullSpuItem>) -> QCoro::Task<bool> { co_return true; });
    auto priced = [](int64_t goodsId, std::vector<std::pair<int64_t, std::string>> skus, const char* stock) {
        data_module::GoodsPosPullSpuItem item;
        item.id = goodsId;
        item.goodsId = goodsId;
        item.stock = core_module::QuantityElement::from(stock);
        std::vector<data_module::GoodsPosPullSkuItem> list;
        for (const auto& [id, price] : skus) {
            data_module::GoodsPosPullSkuItem sku;
            sku.id = id;
            sku.retailPrice = price;
            list.push_back(sku);
        }
        item.skuList = std::move(list);
        return item;
    };
    // Goods 1 has the item's SKU 10 and a dearer one, goods 2 only a foreign SKU 99, and goods 3
    // no SKUs at all. Goods 4 is left out, so each item below meets a different case.
    cache.putAll({priced(1, {{10, "8"}, {11, "15"}}, "4"), priced(2, {{99, "70"}}, "2"), priced(3, {}, "9")},
                 false);
    auto item = [](int64_t goodsId, int64_t id) {
        data_module::SkuItem sku;
        sku.goodsId = goodsId;
        sku.id = id;
        // The item's own prices, 5 and 6, differ from all cached ones, so each result shows where
        // it came from.
        sku.originPrice = "5";
        sku.maxOriginPrice = "6";
        return sku;
    };
    const auto merged = mergeCachedPrices(&cache, {item(1, 10), item(2, 20), item(3, 30), item(4, 40)});
    // The result keeps the length and order of the input, and the indexes below rely on both.
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].originPrice, "8");
    // The maximum is taken over all cached SKUs of the goods: SKU 10 costs 8 and SKU 11 costs 15.
    EXPECT_EQ(merged[0].maxOriginPrice, "15");
    EXPECT_EQ(merged[0].stock, core_module::QuantityElement::from(4));
    // SKU 20 is not cached, so its price stays, but the maximum and the stock belong to the goods
    // and are still taken from the cache.
    EXPECT_EQ(merged[1].originPrice, "5");  // never "0"
    EXPECT_EQ(merged[1].maxOriginPrice, "70");
    EXPECT_EQ(merged[1].stock, core_module::QuantityElement::from(2));
    // The whole item is compared, so the cached stock of 9 is not copied either when the goods has
    // no SKUs.
    EXPECT_EQ(merged[2], item(3, 30));  // no cached SKUs
    EXPECT_EQ(merged[3], item(4, 40));  // not cached
    // A null cache is allowed and returns the items unchanged.
    EXPECT_EQ(mergeCachedPrices(nullptr, {item(1, 10)})[0], item(1, 10));
}

}  // namespace
}  // namespace pos_module
