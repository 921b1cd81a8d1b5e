#pragma once

#include "data_module/src/entity/member_entity.h"

#include <QString>

#include <optional>

namespace pos_module {

// The kinds of tab of the store-operations page; `all` is its home grid.
enum class StoreOperationsItem {
    all,
    itemReceive,
    inventoryReport,
    exportHistory,
    orderVerification,
    redemption,
    redemptionRecords,
    shiftHandover,
};

QString storeOperationsItemName(StoreOperationsItem item);
QString storeOperationsItemTitle(StoreOperationsItem item);
// Empty for the items that never show a home card.
QString storeOperationsItemDescription(StoreOperationsItem item);
QString storeOperationsItemIcon(StoreOperationsItem item);

// One open tab; only a redemption tab carries a customer (the member whose points are redeemed).
struct StoreOperationsParameter {
    StoreOperationsItem item = StoreOperationsItem::all;
    std::optional<data_module::MemberEntity> customer;

    bool operator==(const StoreOperationsParameter&) const = default;
    QString toString() const;
};

// A request to open a tab that may arrive before the page exists: the dashboard sets it before it
// switches to its store tab, the page takes it when it is first built.
std::optional<StoreOperationsItem>& pendingStoreOperationsItem();

}  // namespace pos_module
