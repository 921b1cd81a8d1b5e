#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace erp_module {

struct OtherStockEditItemSheetInitial {
    bool operator==(const OtherStockEditItemSheetInitial&) const = default;
};
struct OtherStockEditItemSheetUnitCostChanged {
    std::string unitCost;
    bool operator==(const OtherStockEditItemSheetUnitCostChanged&) const = default;
};
struct OtherStockEditItemSheetExpenseChanged {
    std::string expense;
    bool operator==(const OtherStockEditItemSheetExpenseChanged&) const = default;
};
struct OtherStockEditItemSheetNoteChanged {
    std::string note;
    bool operator==(const OtherStockEditItemSheetNoteChanged&) const = default;
};
struct OtherStockEditItemSheetSyncUnitCost {
    int64_t warehouseId = 0;
    int64_t skuId = 0;
    int64_t unitId = 0;
    bool isMultiSpecification = false;
    bool operator==(const OtherStockEditItemSheetSyncUnitCost&) const = default;
};

using OtherStockEditItemSheetEvent =
    std::variant<OtherStockEditItemSheetInitial, OtherStockEditItemSheetUnitCostChanged,
                 OtherStockEditItemSheetExpenseChanged, OtherStockEditItemSheetNoteChanged,
                 OtherStockEditItemSheetSyncUnitCost>;

struct OtherStockEditItemSheetState {
    PAVU_STATE(OtherStockEditItemSheetState);
    PAVU_FIELD(std::optional<SkuItem>, item);
    PAVU_FIELD(OtherStockDocumentType, type) = OtherStockInDocumentType{};
    PAVU_FIELD(std::string, expense) = "0";
    PAVU_FIELD(std::string, note);
    PAVU_FIELD(core_module::QuantityElement, previousTotalQty) = core_module::QuantityElement::from(0);
    PAVU_FIELD(std::string, unitCost) = "0";
    PAVU_FIELD(std::optional<std::string>,
               unitCostRequestKey);  // "<warehouse>_<sku>_<unit>" of the last lookup
};

// The cost fields of the other stock line sheet and the lookup of the last unit cost.
class OtherStockEditItemSheetBloc
    : public core_module::BaseBloc<OtherStockEditItemSheetEvent, OtherStockEditItemSheetState> {
public:
    OtherStockEditItemSheetBloc(std::optional<SkuItem> line, OtherStockDocumentType type);

    // The unit cost applies unless a stock-out goods has several specifications.
    static bool unitCostApplies(const OtherStockDocumentType& type, bool multiSpecification);

    // What Confirm hands over: the typed texts trimmed once touched, else the line's own.
    std::string confirmedUnitCost() const;
    std::string confirmedExpense() const;
    bool unitCostTouched() const { return unitCostTouched_; }

private:
    void onInitial();
    QCoro::Task<> onSyncUnitCost(OtherStockEditItemSheetSyncUnitCost event);

    std::optional<SkuItem> line_;
    OtherStockDocumentType type_;
    std::string initialUnitCost_;
    std::string initialExpense_;
    bool unitCostTouched_ = false;
    bool expenseTouched_ = false;
    // counts the user's unit cost edits, so a lookup answer can tell it came too late
    int64_t unitCostTypings_ = 0;
};

}  // namespace erp_module
