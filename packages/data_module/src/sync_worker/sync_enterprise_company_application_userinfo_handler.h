#pragma once

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <cstdint>

namespace data_module {

class AppDatabase;

// Pulls the user's enterprises, companies, stores and application permissions into the app
// database; true when it ran to its end. The account tables' syncUserAllInfo unless a stand-in
// was installed with setSyncUserAllInfo (tests).
using SyncUserAllInfoFn = QCoro::Task<bool> (*)(AppDatabase& db, int64_t userId, bool forceRefresh);
void setSyncUserAllInfo(SyncUserAllInfoFn fn);
SyncUserAllInfoFn syncUserAllInfoFn();

// False without a signed-in user or without an app database; otherwise the pull's answer.
PAVU_SYNC_HANDLER(SyncEnterpriseCompanyApplicationUserinfoHandler,
                  SyncEnterpriseCompanyApplicationUserinfoMessage, bool);

}  // namespace data_module
