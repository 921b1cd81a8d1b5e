#pragma once

#include "data_module/src/sync_worker/message/child_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// UI side: the sync context's HTTP client was refused with 403. The user service logs the user
// out (one call of its reaction per message); the answer carries no data.
PAVU_SYNC_HANDLER(Http403Handler, Http403Message, void);

}  // namespace data_module
