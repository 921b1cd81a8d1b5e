#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/pricing/sku_item.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

struct TransferStockScanItemEvent {
    std::string barcode;
    bool operator==(const TransferStockScanItemEvent&) const = default;
};
struct TransferStockScanTimeoutEvent {
    bool operator==(const TransferStockScanTimeoutEvent&) const = default;
};
// The lines the selected-products page came back with.
struct TransferStockScanModifyItemsEvent {
    std::vector<SkuItem> items;
    bool operator==(const TransferStockScanModifyItemsEvent& other) const;
};
using TransferStockScanEvent = std::variant<TransferStockScanItemEvent, TransferStockScanTimeoutEvent,
                                            TransferStockScanModifyItemsEvent>;
QString transferStockScanEventText(const TransferStockScanEvent& event);

// The lines, and the line the card shows (none: no card). Lines compare with their quantities, so
// each scan publishes a new state although a line's own equality leaves quantities out.
struct TransferStockScanState {
    PAVU_STATE_OWN_EQUALITY(TransferStockScanState);
    PAVU_FIELD(std::vector<SkuItem>, items);
    PAVU_FIELD(std::optional<SkuItem>, item);

    bool operator==(const TransferStockScanState& other) const;
    QString toString() const;
};

// Each barcode is looked up once while the page is open; its line joins the list or raises the
// equal line by one. Lookups run side by side, each merging into the lines current when it answers.
class TransferStockScanBloc : public core_module::BaseBloc<TransferStockScanEvent, TransferStockScanState> {
public:
    TransferStockScanBloc(std::vector<SkuItem> items, int64_t warehouseId, std::string warehouseName);
    ~TransferStockScanBloc() override;

    std::size_t cachedCodes() const { return cache_.size(); }

private:
    QCoro::Task<> onScanItem(const TransferStockScanItemEvent& event);
    void onTimeout(const TransferStockScanTimeoutEvent& event);
    void onModifyItems(const TransferStockScanModifyItemsEvent& event);
    void addLine(const SkuItem& line, bool fromCache);

    int64_t warehouseId_;
    std::string warehouseName_;
    std::map<std::string, SkuItem> cache_;
};

}  // namespace erp_module
