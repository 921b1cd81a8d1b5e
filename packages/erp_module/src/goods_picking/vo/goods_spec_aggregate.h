#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/goods_info_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/pricing/sku_price.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// The header of the specification page.
struct GoodsSpecInfoData {
    std::string mainImg;
    std::string name;
    std::string attributeValue;
    std::string brandName;
    std::optional<core_module::QuantityElement> stock;
    std::string unitName;

    bool operator==(const GoodsSpecInfoData&) const = default;
};

// Shown lines are equal with their quantity and stock too (a line's own equality leaves them out):
// a page must redraw when only a quantity moved from one row to another.
bool sameShownLine(const SkuItem& a, const SkuItem& b);

// One line shown alone: goods without specifications, or a line being edited.
struct GoodsSingleSpecificationPanel {
    SkuItem line;

    bool operator==(const GoodsSingleSpecificationPanel& other) const {
        return sameShownLine(line, other.line);
    }
};

// The lines of the selected unit under the goods' attribute name.
struct GoodsMulSpecificationPanel {
    std::string attributeName;
    core_module::QuantityElement quantity;
    std::vector<SkuItem> lines;

    bool operator==(const GoodsMulSpecificationPanel& other) const;
};

using GoodsSpecificationPanel = std::variant<GoodsSingleSpecificationPanel, GoodsMulSpecificationPanel>;

// The model of the ERP goods picker's specification page: one document line per SKU (and unit) of
// a goods, their quantities and prices, the selected unit and warehouse, and the totals of the
// chosen lines (quantity above 0 in the selected unit). Lines of other units keep their quantities
// but count only once their unit is selected. Single-threaded.
class GoodsSpecAggregate {
public:
    // Builds the page for a goods, editing `edited` when given (matched by SKU and unit, or by unit
    // alone when its SKU is gone). A goods without units or SKU entries, or without a row of the
    // unit it would open in, is refused.
    static data_module::PricingResult<GoodsSpecAggregate> fromGoodsInfo(const GoodsInfoEntity& goodsInfo,
                                                                        const std::string& exchangeRate,
                                                                        const std::optional<SkuItem>& edited,
                                                                        int64_t warehouseId,
                                                                        std::string warehouseName);

    void refresh();
    // The first line of the same SKU and unit gets the price; without one nothing happens.
    void updateSkuPriceAndDiscount(const SkuItem& line, const SkuPrice& price);
    // Every line of every unit.
    void updateAllQuantity(core_module::QuantityElement quantity);
    // Every line of the selected unit.
    void updateAllPrice(const SkuPrice& price);
    // Every line of the line's SKU, in any unit.
    void updateSkuQuantity(const SkuItem& line, core_module::QuantityElement quantity);
    void selectUnit(const GoodsUnitData& unit);
    // The warehouse already shown changes nothing.
    void selectWarehouse(int64_t warehouseId, const std::string& warehouseName);

    const GoodsSpecificationPanel& panel() const { return panel_; }
    const std::string& totalPrice() const { return totalPrice_; }
    std::size_t skuItemLength() const { return skuItemLength_; }
    core_module::QuantityElement skuQuantity() const { return skuQuantity_; }
    const GoodsUnitData& unit() const { return unit_; }
    const GoodsSpecInfoData& infoData() const { return infoData_; }
    const std::string& warehouseName() const { return warehouseName_; }
    int64_t warehouseId() const { return warehouseId_; }
    const std::vector<SkuItem>& skuList() const { return skuList_; }
    core_module::QuantityElement allQuantity() const { return allQuantity_; }
    const std::vector<GoodsUnitData>& units() const { return units_; }
    // The rows of the selected unit with a quantity above 0, in row order.
    std::vector<SkuItem> filterSkus() const;

private:
    GoodsSpecAggregate() = default;

    std::vector<SkuItem> linesOfSelectedUnit() const;
    // The first line of the selected unit, else the first line.
    SkuItem firstLineOfSelectedUnit() const;
    core_module::QuantityElement stockIn(int64_t warehouseId, int64_t skuId) const;

    GoodsInfoEntity meta_;
    GoodsSpecInfoData infoData_;
    int64_t warehouseId_ = 0;
    std::string warehouseName_;
    std::string totalPrice_ = "0";
    std::size_t skuItemLength_ = 0;
    core_module::QuantityElement skuQuantity_;
    std::vector<SkuItem> skuList_;
    core_module::QuantityElement allQuantity_;
    std::vector<GoodsUnitData> units_;
    GoodsUnitData unit_;
    GoodsSpecificationPanel panel_;
};

}  // namespace erp_module
