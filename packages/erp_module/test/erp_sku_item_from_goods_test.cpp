// A document line from one SKU of a goods: the price divided by the rate at 9 places, the unit
// multiple from the goods' unit list, the tax rate from the tax type and the goods' own fields.

#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/sku_data.h"
#include "erp_module/src/entity/spu_data.h"
#include "erp_module/src/pricing/sku_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace erp_module {
namespace {

// The base unit 71 is listed with a multiple of 1 and unit 72 with 12, so a SKU sold by unit 72
// must come out with unitNum 12 while baseUnitId stays 71. No tax rate is set on the goods, which
// is why a case without a tax type expects an empty rate.
SpuData skuFromGoodsSpu() {
    SpuData spu;
    spu.goodsId = 5701;
    spu.name = "Bar Soap";
    spu.goodUnitId = 71;
    spu.mainImg = "soap.png";
    spu.attributeName = "Size";
    spu.batch = true;
    spu.validityStatus = true;
    spu.expirationDate = 30;
    spu.warningDays = 5;
    GoodsUnitData piece;
    piece.goodUnitId = 71;
    piece.nums = 1;
    GoodsUnitData box;
    box.goodUnitId = 72;
    box.nums = 12;
    spu.multiUnitData = {piece, box};
    return spu;
}

// Only the sell price and the unit vary between the cases. The wholesale price is fixed at 18,
// different from the sell prices in use, so a line that mixed up the two would show it in
// sellerPrice.
SkuData skuFromGoodsSku(const char* sellPrice, int64_t unitId) {
    SkuData sku;
    sku.skuId = 57011;
    sku.goodUnitId = unitId;
    sku.goodUnitName = "Box";
    sku.attributeValue = "200g";
    sku.sellPrice = sellPrice;
    sku.wholesalePrice = "18";
    return sku;
}

TEST(SkuItemFromGoodsTest, PriceUnitMultipleAndTaxRate) {
    TaxTypeEntity vat;
    vat.id = "7";
    vat.taxRate = "16.00";
    struct Case {
        const char* name;
        const char* rate;
        const char* sellPrice;
        int64_t unitId;
        std::optional<TaxTypeEntity> taxType;
        const char* price;
        int64_t unitNum;
        const char* taxRate;
    };
    // The price is sellPrice / rate: 10 / 2 gives 5, and 2 / 3 is rounded up in its ninth place.
    // 0.000000012 / 8 is 0.0000000015, one and a half units of the ninth place, and becomes 2
    // units. An empty rate, a zero rate and the text "null" give the price 0 instead of a
    // division. Unit 99 is not in the goods' list and falls back to a multiple of 1. Trailing
    // zeros go: 12.50 reads 12.5, and the tax rate 16.00 reads 16.
    const std::vector<Case> cases{
        {"a terminating quotient", "2", "10", 72, vat, "5", 12, "16"},
        {"a quotient cut and rounded at 9 places", "3", "2", 71, std::nullopt, "0.666666667", 1, ""},
        {"half a unit of the last place rounds away from zero", "8", "0.000000012", 71, std::nullopt,
         "0.000000002", 1, ""},
        {"an empty rate", "", "10", 71, std::nullopt, "0", 1, ""},
        {"a zero rate", "0", "10", 71, std::nullopt, "0", 1, ""},
        {"a null rate", "null", "10", 71, std::nullopt, "0", 1, ""},
        {"no sell price", "1", "", 71, std::nullopt, "0", 1, ""},
        {"a unit missing from the unit list", "1", "12.50", 99, vat, "12.5", 1, "16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SkuItem line =
            SkuItem::fromSpuSku(c.rate, skuFromGoodsSku(c.sellPrice, c.unitId), skuFromGoodsSpu(),
                                core_module::QuantityElement::from(4), "Central", 903, c.taxType);
        EXPECT_EQ(line.price.price, c.price);
        EXPECT_EQ(line.price.discount.rate, "0");
        EXPECT_EQ(line.unitNum, c.unitNum);
        EXPECT_EQ(line.taxRate, c.taxRate);
        EXPECT_EQ(line.taxType.has_value(), c.taxType.has_value());
    }
}

TEST(SkuItemFromGoodsTest, TakesTheGoodsAndSkuFields) {
    const SkuItem line =
        SkuItem::fromSpuSku("1", skuFromGoodsSku("10", 72), skuFromGoodsSpu(),
                            core_module::QuantityElement::from(4), "Central", 903, std::nullopt);
    EXPECT_EQ(line.goodsId, 5701);
    EXPECT_EQ(line.skuId, 57011);
    EXPECT_EQ(line.goodsName, "Bar Soap");
    EXPECT_EQ(line.image, "soap.png");
    EXPECT_EQ(line.attributeName, "Size");
    EXPECT_EQ(line.attributeValue, "200g");
    EXPECT_EQ(line.unitId, 72);
    EXPECT_EQ(line.unitName, "Box");
    EXPECT_EQ(line.baseUnitId, 71);
    // The wholesale price lands in sellerPrice; the sell price of 10 goes into the line's price
    // instead.
    EXPECT_EQ(line.sellerPrice, "18");
    EXPECT_EQ(line.stock, core_module::QuantityElement::from(4));
    EXPECT_EQ(line.warehouse, "Central");
    EXPECT_EQ(line.warehouseId, 903);
    // The 4 passed in is the stock. The line's own quantity starts at 0, whatever the stock is.
    EXPECT_EQ(line.quantity, core_module::QuantityElement::from(0));
    EXPECT_TRUE(line.isBatch);
    EXPECT_TRUE(line.validityStatus);
    EXPECT_EQ(line.expirationDate, 30);
    EXPECT_EQ(line.warningDays, 5);
    EXPECT_EQ(line.note, "");
    EXPECT_EQ(line.cost, "");
    EXPECT_FALSE(line.expenses.has_value());
    EXPECT_TRUE(line.serials.empty());
}

}  // namespace
}  // namespace erp_module
