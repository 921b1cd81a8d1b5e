#pragma once

#include "core_base/src/base/either.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/domain_exception.h"
#include "data_module/src/domain/value_object/goods_spec_value.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/goods_entity.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

struct StockEntity;

// The model of the point-of-sale specification picker: the units and attribute groups of one goods,
// the published SKU the choice resolves to, its stock, and the cart lines a confirm adds. Serial
// goods hold the lines chosen through the serial selector instead. Single-threaded.
class GoodsSpecAggregate {
public:
    using Resolution = core_module::Either<CartItemNotFound, GoodsSkuData>;

    // Builds the whole state anew; the cheapest published SKU (the first of equal prices) is chosen.
    void loadData(const GoodsEntity& goods);
    // Selects the attribute within its group, then resolves the choice.
    Resolution selectAttribute(const GoodsAttribute& attribute);
    Resolution selectUnit(int64_t unitId);
    // Stock per SKU; SKUs the entries leave out have 0.
    void loadStock(const std::vector<StockEntity>& stocks);

    // Serial goods: the stock of all SKUs together; otherwise that of the selected SKU, if known.
    std::optional<core_module::QuantityElement> stockQuantity() const;
    bool isMadeToOrder() const;
    std::vector<std::string> serialNumbers() const;
    // The serial leaves every line carrying it; a line left without serials is dropped.
    void deleteSerial(const std::string& serial);
    core_module::Either<DomainException, std::vector<SkuItem>> confirm() const;

    void setQuantity(core_module::QuantityElement quantity) { quantity_ = quantity; }
    void setSerialItems(std::vector<SkuItem> lines) { serialItems_ = std::move(lines); }

    const std::vector<GoodsUnit>& units() const { return units_; }
    const std::vector<GoodsGroupAttribute>& groupAttributes() const { return groupAttributes_; }
    const std::map<std::string, GoodsSkuData>& skuMap() const { return skuMap_; }
    const std::map<int64_t, core_module::QuantityElement>& stockMap() const { return stockMap_; }
    const std::optional<GoodsSkuData>& selectedSku() const { return selectedSku_; }
    core_module::QuantityElement quantity() const { return quantity_; }
    const GoodsSpecInfo& specInfo() const { return specInfo_; }
    bool isSerial() const { return isSerial_; }
    const std::vector<SkuItem>& serialItems() const { return serialItems_; }
    const GoodsEntity& goods() const { return goods_; }

    // unit id "_" then "group:attribute" pairs by ascending group id, joined by "_".
    static std::string skuKeyOf(const GoodsSkuData& sku);

private:
    Resolution resolve();
    std::optional<std::string> selectedKey() const;
    // The promotion flags show only for a SKU in the goods' base unit.
    GoodsSpecInfo infoFor(const std::optional<GoodsSkuData>& sku) const;

    std::vector<GoodsUnit> units_;
    std::vector<GoodsGroupAttribute> groupAttributes_;
    std::map<std::string, GoodsSkuData> skuMap_;
    std::map<int64_t, core_module::QuantityElement> stockMap_;
    std::optional<GoodsSkuData> selectedSku_;
    core_module::QuantityElement quantity_ = core_module::QuantityElement::from(1);
    GoodsSpecInfo specInfo_;
    bool isSerial_ = false;
    std::vector<SkuItem> serialItems_;
    GoodsEntity goods_;
};

}  // namespace data_module
