#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/value_object/quantity_element.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace erp_module {

// The lines already chosen, by line key, in the order they were chosen.
using TransferStockChosenLines = std::vector<std::pair<std::string, SkuItem>>;

// "<SKU id, or goods id without one>_<unit id>"
std::string transferStockLineKey(const SkuItem& line);

struct TransferStockSpecificationPageState {
    PAVU_STATE(TransferStockSpecificationPageState);
    PAVU_FIELD(std::string, expense);  // as typed, in the company currency; empty for none
    PAVU_FIELD(std::string, note);
    PAVU_FIELD(core_module::QuantityElement, previousTotalQty);  // of the goods' chosen lines; fixed

    QString toString() const;
};

struct TransferStockSpecificationUpdateExpense {
    std::string expense;
    bool operator==(const TransferStockSpecificationUpdateExpense&) const = default;
    QString toString() const;
};
struct TransferStockSpecificationUpdateNote {
    std::string note;
    bool operator==(const TransferStockSpecificationUpdateNote&) const = default;
    QString toString() const;
};

using TransferStockSpecificationPageEvent =
    std::variant<TransferStockSpecificationUpdateExpense, TransferStockSpecificationUpdateNote>;

// The expense and note the line specification sheet gives every line of one goods, and the
// quantity the goods had before the sheet opened.
class TransferStockSpecificationPageBloc
    : public core_module::BaseBloc<TransferStockSpecificationPageEvent, TransferStockSpecificationPageState> {
public:
    TransferStockSpecificationPageBloc(const TransferStockChosenLines& chosen, int64_t goodsId);

    // From the goods' chosen lines: their total quantity, the last one's note, and their expenses
    // added up (a single line's text as it is; blank texts count as none).
    static TransferStockSpecificationPageState initialStateOf(const TransferStockChosenLines& chosen,
                                                              int64_t goodsId);
    const std::string& initialExpense() const { return initialExpense_; }

private:
    void onUpdateExpense(const TransferStockSpecificationUpdateExpense& event);
    void onUpdateNote(const TransferStockSpecificationUpdateNote& event);

    std::string initialExpense_;
};

// Where the sheet's lines go and what they carry.
struct TransferStockSpecificationLineValues {
    std::string expense;  // the goods' expense, spread over the lines by quantity; empty for none
    std::string note;
    int64_t warehouseId = 0;
    std::string warehouseName;
};

// The rows of the chosen unit with a quantity above 0, each with its share of the expense (one line
// keeps the text whole), the note and the warehouse.
std::vector<SkuItem> transferStockSpecificationLines(const std::vector<SkuItem>& rows,
                                                     const TransferStockSpecificationLineValues& values);

}  // namespace erp_module
