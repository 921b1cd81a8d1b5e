#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>
#include <string>
#include <vector>

namespace pos_module {

// A sale of the store the cashier compares with the cart of an unreadable checkout record.
struct StoreLastSale {
    std::string number;
    std::string time;  // "yyyy-MM-dd HH:mm:ss"
    std::string amount;
    bool waiting = false;  // stored here, not uploaded yet; else the server's

    bool operator==(const StoreLastSale&) const = default;
};

// The store's last sales, newest first: those waiting for upload in the sales database and, when
// online, the first page of the server's order list. A source that can't be read adds nothing.
QCoro::Task<std::vector<StoreLastSale>> storeLastSales(int64_t storeId, bool online);

}  // namespace pos_module
