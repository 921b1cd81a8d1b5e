#pragma once

#include <QCoro/QCoroTask>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// A goods line as sales are compared by: its SKU (its goods when it has none) and its quantity.
struct SaleLine {
    int64_t item = 0;
    int64_t quantity = 0;  // as a quantity element holds it
    auto operator<=>(const SaleLine&) const = default;
};

// A sale of the store the cashier compares with the cart of an unreadable checkout record.
struct StoreLastSale {
    std::string number;
    std::string time;  // "yyyy-MM-dd HH:mm:ss"
    std::string amount;
    bool waiting = false;  // stored here, not uploaded yet; else the server's
    std::vector<SaleLine> lines;

    bool operator==(const StoreLastSale&) const = default;
};

// What identifies the cart's interrupted sale to the cashier, beside the sales that match it.
struct UnreadSaleIdentity {
    std::vector<std::string> lines;  // "<name> ×<quantity>"
    std::string number;              // the number the cart sells under, when one was drawn
    // The number is the one the interrupted checkout took (kept beside its record): a listed sale
    // of this number is the cart's own. Otherwise it was drawn anew and no sale is known as its own.
    bool numberKept = false;
    std::string amount;
    std::string began;  // when its checkout began: "yyyy-MM-dd HH:mm:ss", empty when unknown
    bool operator==(const UnreadSaleIdentity&) const = default;
};

// Whether the sale holds the cart's lines (each item's quantities added up, in any order) and its
// amount: only such a sale can be the cart's own.
bool saleMatchesCart(const StoreLastSale& sale, const std::vector<SaleLine>& cartLines,
                     const std::string& cartAmount);

// The index of the cart's own sale among `sales` (newest first): the newest of its kept number.
// None when the number is not kept or no sale has it.
std::optional<std::size_t> ownSaleOf(const std::vector<StoreLastSale>& sales, const UnreadSaleIdentity& cart);

// The store's last sales, newest first: those waiting for upload in the sales database and, when
// online, the first page of the server's order list and the server's sale of `number`. A source
// that can't be read adds nothing.
QCoro::Task<std::vector<StoreLastSale>> storeLastSales(int64_t storeId, bool online,
                                                       std::optional<std::string> number = std::nullopt);

}  // namespace pos_module
