#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// One order-number counter per store, device and day: `seq` is the last number used that day.
class OrderNoLogTable : public zq_database_kit::NamedTable<OrderNoLogTable> {
public:
    static constexpr std::string_view kName = "order_no_log";
    static const std::string_view kCreateSql;

    // The number the next order of the day uses: 1 on a new day. A database failure is logged
    // and thrown: answering 1 would hand out a number already used.
    int64_t nextSeq(const std::string& storeId, const std::string& deviceNo, const std::string& day) const;
    // Records that the day's next number was used, in one statement, so that advances sent
    // together all count. A database failure is logged and thrown as a LocalSaveException.
    void plusSeq(const std::string& storeId, const std::string& deviceNo, const std::string& day) const;
    // Records that the day's numbers up to `seq` are used (a counter behind them moves up to it,
    // one ahead stays). A database failure is logged and thrown as a LocalSaveException.
    void raiseSeq(const std::string& storeId, const std::string& deviceNo, const std::string& day,
                  int64_t seq) const;
};

}  // namespace data_module
