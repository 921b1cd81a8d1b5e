#pragma once

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// The session record of the sync context (IsolateData) and its flavor, mirrored from the UI
// context one message at a time: flavor, user, symbol configuration and company, store, clear.

PAVU_SYNC_HANDLER(SetFlavorHandler, SetFlavorMessage, void);
PAVU_SYNC_HANDLER(SetUserIdHandler, SetUserIdMessage, void);

// Keeps the company's text `id`, not its numeric `companyId`.
PAVU_SYNC_HANDLER(SetCompanyHandler, SetCompanyMessage, void);
PAVU_SYNC_HANDLER(SetStoreIdHandler, SetStoreIdMessage, void);

// The sync context formats no money: the configuration is not kept.
PAVU_SYNC_HANDLER(SetSymbolConfigHandler, SetSymbolConfigMessage, void);
PAVU_SYNC_HANDLER(ClearIsolateDataMessageHandler, ClearIsolateDataMessage, void);

}  // namespace data_module
