#pragma once

#include <cstdint>
#include <filesystem>

namespace zq_database_kit {
class Database;
}

namespace data_module {

// What was saved from a damaged user database set aside: its sales not yet uploaded, row by row.
struct OrderSalvage {
    std::filesystem::path aside;  // where the damaged file lies
    int64_t kept = 0;             // unsent sales copied into the fresh file
    int64_t unreadable = 0;       // unsent sales, or rows of unknown state, that could not be read
    bool nothingRead = false;     // the file gave nothing at all: how many sales it held is unknown
    bool operator==(const OrderSalvage&) const = default;
};

// Reads every row of the order table through its pages, so that a damaged one is met (and the
// file marked damaged) before a sale needs it. A failure is only logged.
void readEveryOrderRow(zq_database_kit::Database& db);

// Copies into `fresh` every order row of the file at `aside` not yet uploaded, the numbers used up
// (OrderNumberHighTable) and the open carts, skipping what cannot be read. The rows SQL cannot reach
// (a damaged root, interior or leaf page) are read from the table's leaf pages and kept when they
// hold a whole sale. A row is copied whole, with its request id, so the upload sends it as before
// and the server takes it once.
OrderSalvage salvageOrders(const std::filesystem::path& aside, zq_database_kit::Database& fresh);

}  // namespace data_module
