/*
 * Serves a store's burden flag, its payment methods and a company's member cursor from the
 * enterprise database. Each handler fetches the registered database per message and answers false
 * or null without one.
 */
#include "data_module/src/sync_worker/enterprise_table_handlers.h"

#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/store_config_table.h"
#include "data_module/src/db/table/enterprise/sync_time_table.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"
#include "data_module/src/sync_worker/sync_log.h"

namespace data_module {

QCoro::Task<bool> StoreQueryStoreBurdenHandler::handle(StoreQueryStoreBurdenMessage message) {
    const auto db = getOrNull<EnterpriseDatabase>();
    if (!db) co_return false;
    co_return db->readRecovering([&] { return db->call<StoreConfigTable>()->queryBurden(message.storeId); });
}

QCoro::Task<bool> StoreUpdatePaymentListHandler::handle(StoreUpdatePaymentListMessage message) {
    const auto db = getOrNull<EnterpriseDatabase>();
    if (!db) co_return false;
    // Unlike the flag's read above, this write goes straight to the table, outside readRecovering.
    co_return db->call<StoreConfigTable>()->updatePayTypes(message.storeId, message.payments);
}

QCoro::Task<std::optional<std::string>> GetMemberSyncTimeHandler::handle(GetMemberSyncTimeMessage message) {
    const auto db = getOrNull<EnterpriseDatabase>();
    if (!db) co_return std::nullopt;
    const auto cursor = db->call<SyncTimeTable>()->getValue(message.companyId);
    // A left is the table's error; the sender gets the same null as for a company without a
    // cursor.
    if (cursor.isLeft()) co_return std::nullopt;
    co_return cursor.right();
}

}  // namespace data_module
