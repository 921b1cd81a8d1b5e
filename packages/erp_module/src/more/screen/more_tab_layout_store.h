#pragma once

#include "erp_module/src/more/screen/more_item.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace service_module {
struct OpenUserPermission;
}

namespace erp_module {

// The dashboard's middle tabs, kept for the whole run: at most three permitted modules with pages,
// in tab order. At start sales, product, customer (not yet filtered). Stored per company in the
// key-value settings as a JSON array of the item names, written as text. UI thread only.
class MoreTabLayoutStore {
public:
    MoreTabLayoutStore() = delete;

    static constexpr std::size_t kMiddleItemCount = 3;

    // The permitted modules whose pages exist, in the More menu's fixed order; the signed-in
    // user's permissions are read anew on every call.
    static std::vector<MoreItem> allowedItems();
    static std::vector<MoreItem> allowedItems(const service_module::OpenUserPermission& permission,
                                              const std::function<bool(MoreItem)>& hasPage);

    // The allowed items of `items` in their order, without repeats, filled up from the allowed
    // list to three (or to all allowed when fewer).
    static std::vector<MoreItem> normalize(const std::vector<MoreItem>& items);
    static std::vector<MoreItem> normalize(const std::vector<MoreItem>& items,
                                           const std::vector<MoreItem>& allowed);

    // Sales, product, customer: the middle items until a stored layout replaces them.
    static std::vector<MoreItem> startItems();
    static void setMiddleItems(const std::vector<MoreItem>& items);
    static std::vector<MoreItem> middleItemsCopy();

    // The key of the chosen company's layout ("" as the id while none is chosen).
    static QString storageKey();
    // Reads the chosen company's layout. Nothing stored: the start items, normalised. A value that
    // is not a JSON array (or not readable) leaves the middle items as they are; unknown names,
    // non-texts and repeats are dropped before normalising.
    static QCoro::Task<> load();
    // Writes the middle items under the chosen company's key; false when nothing could be written.
    static QCoro::Task<bool> save();
    // What load makes of a stored text; none: keep the middle items.
    static std::optional<std::vector<MoreItem>> decodeStored(const std::optional<QString>& stored);

private:
    static std::vector<MoreItem>& middleItems();
};

// How the editor saves: the store takes the items, writes them, then MoreTabUpdatedEvent tells
// the dashboard.
class MoreTabLayoutRepository {
public:
    // False when the write failed (the event is not fired then).
    QCoro::Task<bool> save(std::vector<MoreItem> items);
};

// The fixed order of the More menu, which the allowed list follows.
inline constexpr MoreItem kMoreMenuOrder[] = {
    MoreItem::customer,     MoreItem::sales,          MoreItem::deliveries,
    MoreItem::invoices,     MoreItem::receivePayment, MoreItem::product,
    MoreItem::otherStockIn, MoreItem::otherStockOut,  MoreItem::transferStock};

}  // namespace erp_module
