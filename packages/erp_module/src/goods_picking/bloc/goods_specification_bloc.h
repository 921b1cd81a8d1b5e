#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_parameter.h"
#include "erp_module/src/goods_picking/vo/goods_spec_aggregate.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/pricing/sku_price.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <QCoro/QCoroTask>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

struct GoodsSpecificationLoad {
    bool operator==(const GoodsSpecificationLoad&) const = default;
};
struct GoodsSpecificationWarehouse {
    WarehouseEntity warehouse;
    bool operator==(const GoodsSpecificationWarehouse&) const = default;
};
struct GoodsSpecificationUnit {
    GoodsUnitData unit;
    bool operator==(const GoodsSpecificationUnit&) const = default;
};
struct GoodsSpecUpdateQuantity {
    SkuItem skuItem;
    core_module::QuantityElement quantity;
    bool operator==(const GoodsSpecUpdateQuantity&) const = default;
};
struct GoodsSpecPatchUpdateQuantity {
    core_module::QuantityElement quantity;
    bool operator==(const GoodsSpecPatchUpdateQuantity&) const = default;
};
struct GoodsSpecPatchUpdatePrice {
    SkuPrice price;
    bool operator==(const GoodsSpecPatchUpdatePrice&) const = default;
};
struct GoodsSpecSkuUpdatePriceDiscount {
    SkuItem skuItem;
    SkuPrice price;
    bool operator==(const GoodsSpecSkuUpdatePriceDiscount&) const = default;
};
struct GoodsSpecificationTaxType {
    SaleTaxSelection selection;
    bool operator==(const GoodsSpecificationTaxType&) const = default;
};

using GoodsSpecificationEvent =
    std::variant<GoodsSpecificationLoad, GoodsSpecificationWarehouse, GoodsSpecificationUnit,
                 GoodsSpecUpdateQuantity, GoodsSpecPatchUpdateQuantity, GoodsSpecPatchUpdatePrice,
                 GoodsSpecSkuUpdatePriceDiscount, GoodsSpecificationTaxType>;

struct GoodsSpecificationLoading {
    bool operator==(const GoodsSpecificationLoading&) const = default;
};
struct GoodsSpecificationError {
    bool operator==(const GoodsSpecificationError&) const = default;
};
// The goods as the sheet shows it; units and note stay as loaded.
struct GoodsSpecificationDataSource {
    GoodsSpecInfoData infoData;
    std::vector<GoodsUnitData> units;
    GoodsUnitData unit;
    std::string warehouseName;
    GoodsSpecificationPanel panel;
    std::string totalPrice = "0";
    std::size_t skuItemLength = 0;
    core_module::QuantityElement skuQuantity;
    std::string taxRate;
    std::string note;
    std::optional<SaleTaxSelection> saleTaxSelection;

    bool operator==(const GoodsSpecificationDataSource& other) const;
};

using GoodsSpecificationState =
    std::variant<GoodsSpecificationLoading, GoodsSpecificationError, GoodsSpecificationDataSource>;

// The rate confirmed lines carry: the selection's rate, else the state's.
std::string goodsSpecificationTaxRate(const GoodsSpecificationDataSource& state);

// The lines the sheet hands back on Confirm: the selected unit's rows with a quantity above 0, each
// with the sheet's note and the state's tax (its selection's rate, else the state's rate; a tax type
// only for a single-rate selection).
std::vector<SkuItem> goodsSpecificationConfirmedLines(const GoodsSpecificationDataSource& state,
                                                      const GoodsSpecAggregate& aggregate,
                                                      const std::string& note);

// The state holder of the goods specification sheet: loads one goods ("/base/goods/crmAppGoodsInfoV2"),
// builds its GoodsSpecAggregate and turns each user action into one aggregate operation. Events
// other than a load count only while the data is shown; a load answer of an older load is dropped.
class GoodsSpecificationBloc
    : public core_module::BaseBloc<GoodsSpecificationEvent, GoodsSpecificationState> {
public:
    explicit GoodsSpecificationBloc(GoodsSpecificationParameter parameter);
    ~GoodsSpecificationBloc() override;

    const GoodsSpecificationParameter& parameter() const { return parameter_; }
    // The aggregate of the last successful load; null before one.
    const GoodsSpecAggregate* aggregate() const { return aggregate_ ? &*aggregate_ : nullptr; }
    // The warehouse the rows now carry (the parameter's until one is chosen).
    int64_t warehouseId() const { return aggregate_ ? aggregate_->warehouseId() : parameter_.warehouseId; }

private:
    QCoro::Task<> loadData(const GoodsSpecificationLoad& event);
    void onSelectWarehouse(const GoodsSpecificationWarehouse& event);
    void onSelectUnit(const GoodsSpecificationUnit& event);
    void updateSkuQuantity(const GoodsSpecUpdateQuantity& event);
    void updateAllQuantity(const GoodsSpecPatchUpdateQuantity& event);
    void updateAllPrice(const GoodsSpecPatchUpdatePrice& event);
    void updateSkuPriceAndDiscount(const GoodsSpecSkuUpdatePriceDiscount& event);
    void onSelectTaxType(const GoodsSpecificationTaxType& event);

    // The shown data, or null while loading or after a failure.
    const GoodsSpecificationDataSource* shown() const;
    // The shown state with the aggregate's panel and totals.
    GoodsSpecificationDataSource withTotals() const;
    void publish(GoodsSpecificationState next);

    GoodsSpecificationParameter parameter_;
    std::optional<GoodsSpecAggregate> aggregate_;
    uint64_t loadGeneration_ = 0;
};

}  // namespace erp_module
