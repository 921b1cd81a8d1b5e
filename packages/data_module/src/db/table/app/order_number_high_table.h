#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

// The highest number value used up per store and number prefix. It lives beside the orders and
// outlasts them: uploaded rows are deleted and the store database's counter may start again (a new
// day under a rule without the date, a file made anew), but a number once used is never drawn again.
class OrderNumberHighTable : public zq_database_kit::NamedTable<OrderNumberHighTable> {
public:
    static constexpr std::string_view kName = "order_number_high";
    static const std::string_view kCreateSql;

    // Records `value` as used under the prefix (a higher one kept stays). A database failure is
    // logged and thrown as a LocalSaveException: the number must not count as used up.
    void keep(int64_t storeId, const std::string& prefix, int64_t value) const;
    // Records `value` as used under the prefix when no value as high is kept yet, in one statement:
    // of two documents (in this process or another) that drew the same number, one gets it. False
    // when it was used already. A database failure is logged and thrown as keep's is.
    bool claim(int64_t storeId, const std::string& prefix, int64_t value) const;
    // The highest value used under the prefix; 0 when none. A database failure is logged and thrown.
    int64_t highest(int64_t storeId, const std::string& prefix) const;
};

}  // namespace data_module
