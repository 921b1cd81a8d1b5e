#pragma once

// Handlers of the enterprise database's store configuration and member cursor: each looks the
// database up at its message and answers its fallback while none is registered.

#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <optional>
#include <string>

namespace data_module {

// The store's burden flag; false without a row or an enterprise database.
PAVU_SYNC_HANDLER(StoreQueryStoreBurdenHandler, StoreQueryStoreBurdenMessage, bool);

// Stores the store's payment methods; false without an enterprise database.
PAVU_SYNC_HANDLER(StoreUpdatePaymentListHandler, StoreUpdatePaymentListMessage, bool);

// The company's member cursor; null without one, on a database error or without an enterprise database.
PAVU_SYNC_HANDLER(GetMemberSyncTimeHandler, GetMemberSyncTimeMessage, std::optional<std::string>);

}  // namespace data_module
