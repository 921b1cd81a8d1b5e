#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

struct SalesOrderScanItemScanEvent {
    std::string text;  // the decoded barcode
};
struct SalesOrderScanItemTimeoutEvent {};
// Registered but sent by nothing.
struct SalesOrderScanItemUpdateSkuListEvent {
    std::vector<SkuItem> items;
};
// The lines a confirmed cart list came back with: they replace the working list.
struct SalesOrderScanItemCartConfirmedEvent {
    std::vector<SkuItem> items;
};
using SalesOrderScanItemEvent =
    std::variant<SalesOrderScanItemScanEvent, SalesOrderScanItemTimeoutEvent,
                 SalesOrderScanItemUpdateSkuListEvent, SalesOrderScanItemCartConfirmedEvent>;

// The working lines of the scan page and the line its card shows (none: no card).
struct SalesOrderScanItemState {
    std::vector<SkuItem> items;
    std::optional<SkuItem> item;
    int64_t version = 0;  // raised by every copy: lines compare without their quantities

    // Omitted items keep the list; an omitted item clears the card.
    SalesOrderScanItemState copyWith(std::optional<std::vector<SkuItem>> items = std::nullopt,
                                     std::optional<SkuItem> item = std::nullopt) const;
    // States of one bloc: equal when no copy came between them.
    bool operator==(const SalesOrderScanItemState& other) const;
};

// Each decoded barcode is looked up on the server once per page visit; its line is merged into the
// working list (a line equal to one there adds one unit to it, else it is appended). Lookups run side
// by side, each merging into the state current when it answers; only successful answers are cached.
class SalesOrderScanItemBloc
    : public core_module::BaseBloc<SalesOrderScanItemEvent, SalesOrderScanItemState> {
public:
    SalesOrderScanItemBloc(int64_t customerId, std::string rate, std::vector<SkuItem> items,
                           std::string warehouse, int64_t warehouseId);
    ~SalesOrderScanItemBloc() override;

    int64_t customerId() const { return customerId_; }
    // The barcodes answered so far.
    std::size_t cachedCodes() const { return cache_.size(); }

private:
    QCoro::Task<> handleScan(const SalesOrderScanItemScanEvent& event);
    void handleTimeout(const SalesOrderScanItemTimeoutEvent& event);
    void handleCartConfirmed(const SalesOrderScanItemCartConfirmedEvent& event);
    // Appends the line, or adds one unit to the equal line of the list.
    void addLine(const SkuItem& line, bool fromCache);

    int64_t customerId_;
    std::string rate_;
    std::string warehouse_;
    int64_t warehouseId_;
    std::map<std::string, SkuItem> cache_;
};

}  // namespace erp_module
