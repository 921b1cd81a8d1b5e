#include "data_module/src/db/table/store/order_no_log_table.h"

#include "data_module/src/db/table/local_save_failure.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/db_runner.h"

namespace data_module {

const std::string_view OrderNoLogTable::kCreateSql =
    "CREATE TABLE IF NOT EXISTS `order_no_log` (\n"
    "  `store_id` INTEGER,\n"
    "  `device_no` TEXT,\n"
    "  `day` TEXT,\n"
    "  `seq` INTEGER,\n"
    "  PRIMARY KEY(`store_id`, `device_no`, `day`)\n"
    ")";

namespace {

// Runs the statement; a failure is logged like a guarded one and goes on to the caller.
template <class F>
auto orderNoLogged(F&& action) {
    try {
        return action();
    } catch (...) {
        zq_database_kit::logCurrentDbError();
        throw;
    }
}

// Runs the write; a failure is logged and goes on to the caller as the save failure it is, so that
// the settlement can tell the cashier why the number was not used up.
template <class F>
void orderNoSaved(F&& action) {
    try {
        action();
    } catch (...) {
        rethrowAsLoggedLocalSaveFailure();
    }
}

}  // namespace

int64_t OrderNoLogTable::nextSeq(const std::string& storeId, const std::string& deviceNo,
                                 const std::string& day) const {
    return orderNoLogged([&]() -> int64_t {
        zq_database_kit::QueryOptions options;
        options.columns = {"seq + 1 AS seq"};
        options.where = "store_id = ? and device_no = ? and day = ?";
        options.whereArgs = {storeId, deviceNo, day};
        const auto row = database().queryFirst(kName, std::move(options));
        if (!row) return 1;
        return row->value("seq").toInt().value_or(1);
    });
}

void OrderNoLogTable::plusSeq(const std::string& storeId, const std::string& deviceNo,
                              const std::string& day) const {
    orderNoSaved([&]() {
        database().execute(
            "INSERT INTO `order_no_log` (`store_id`, `device_no`, `day`, `seq`) VALUES (?, ?, ?, 1) "
            "ON CONFLICT(`store_id`, `device_no`, `day`) DO UPDATE SET `seq` = `seq` + 1",
            {storeId, deviceNo, day});
    });
}

void OrderNoLogTable::raiseSeq(const std::string& storeId, const std::string& deviceNo,
                               const std::string& day, int64_t seq) const {
    orderNoSaved([&]() {
        database().execute(
            "INSERT INTO `order_no_log` (`store_id`, `device_no`, `day`, `seq`) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(`store_id`, `device_no`, `day`) DO UPDATE SET `seq` = max(`seq`, excluded.`seq`)",
            {storeId, deviceNo, day, seq});
    });
}

}  // namespace data_module
