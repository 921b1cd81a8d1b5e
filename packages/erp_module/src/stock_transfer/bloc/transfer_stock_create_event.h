/*
 * Defines what can be asked of the transfer editor: each event is a small value type, and the
 * closing variant joins them into the one type a handler can take. Events with no data are named
 * aliases, while those with data are structs holding the new value itself. They carry no logic
 * beyond equality and text, so checking a value such as an index is left to whoever handles the
 * event.
 */
#pragma once

#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"
#include "erp_module/src/text/erp_named_event.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// The events of the transfer editor, one type per kind; each has value equality and the text
// form "TransferStockCreateEvent.<kind>(<fields>)".
using TransferStockCreateLoadNumber = ErpNamedEvent<"TransferStockCreateEvent.loadNumber()">;
// Equality here is QDateTime's own, which compares the moment in time: the same instant given in
// two time zones counts as equal.
struct TransferStockCreateModifyDateTime {
    QDateTime dateTime;
    bool operator==(const TransferStockCreateModifyDateTime&) const = default;
    QString toString() const;
};
// A typed text, into the state's field it names (the number is absent until one is drawn).
using TransferStockCreateTextField = std::variant<std::string TransferStockCreateState::*,
                                                  std::optional<std::string> TransferStockCreateState::*>;
// One event type serves the text fields of the state: the member pointer says where the text goes,
// so a new field of either type in the variant needs no new event.
struct TransferStockCreateFieldChanged {
    // Left unset, this holds a null pointer of the first alternative, so test it before applying
    // it to a state.
    TransferStockCreateTextField field;
    std::string text;
    bool operator==(const TransferStockCreateFieldChanged&) const = default;
    QString toString() const;
};
struct TransferStockCreateModifySourceWarehouse {
    WarehouseEntity warehouse;
    bool operator==(const TransferStockCreateModifySourceWarehouse&) const = default;
    QString toString() const;
};
struct TransferStockCreateModifyDestinationWarehouse {
    WarehouseEntity warehouse;
    bool operator==(const TransferStockCreateModifyDestinationWarehouse&) const = default;
    QString toString() const;
};
using TransferStockCreateSwapWarehouse = ErpNamedEvent<"TransferStockCreateEvent.swapWarehouse()">;
struct TransferStockCreateModifyItems {
    // The whole new list, not a difference from the old one.
    std::vector<SkuItem> items;
    bool operator==(const TransferStockCreateModifyItems&) const = default;
    QString toString() const;
};
struct TransferStockCreateRemoveItemByIndex {
    // Counted from 0 and signed, so a negative value can be expressed and has to be ruled out
    // before it indexes a vector.
    int index = 0;
    bool operator==(const TransferStockCreateRemoveItemByIndex&) const = default;
    QString toString() const;
};
using TransferStockCreateSyncStock = ErpNamedEvent<"TransferStockCreateEvent.syncStock()">;
struct TransferStockCreateModifyCost {
    std::vector<CostVO> costs;
    bool operator==(const TransferStockCreateModifyCost&) const = default;
    QString toString() const;
};
using TransferStockCreateModifyItemsForAverage =
    ErpNamedEvent<"TransferStockCreateEvent.modifyItemsForAverage()">;
using TransferStockCreateDraftSave = ErpNamedEvent<"TransferStockCreateEvent.draftSave()">;
using TransferStockCreateDraftApproval = ErpNamedEvent<"TransferStockCreateEvent.draftApproval()">;
using TransferStockCreateInitFromDetailData = ErpNamedEvent<"TransferStockCreateEvent.initFromDetailData()">;
using TransferStockCreateSubmitReject = ErpNamedEvent<"TransferStockCreateEvent.submitReject()">;
using TransferStockCreateSubmitApprove = ErpNamedEvent<"TransferStockCreateEvent.submitApprove()">;

using TransferStockCreateEvent = std::variant<
    TransferStockCreateLoadNumber, TransferStockCreateModifyDateTime, TransferStockCreateFieldChanged,
    TransferStockCreateModifySourceWarehouse, TransferStockCreateModifyDestinationWarehouse,
    TransferStockCreateSwapWarehouse, TransferStockCreateModifyItems, TransferStockCreateRemoveItemByIndex,
    TransferStockCreateSyncStock, TransferStockCreateModifyCost, TransferStockCreateModifyItemsForAverage,
    TransferStockCreateDraftSave, TransferStockCreateDraftApproval, TransferStockCreateInitFromDetailData,
    TransferStockCreateSubmitReject, TransferStockCreateSubmitApprove>;

}  // namespace erp_module
