#pragma once

#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// Builds the sync context's ApiService for its current flavor with the UI context's default
// headers and registers it in the context's DI.
PAVU_SYNC_HANDLER(InitDioHandler, InitDioMessage, void);

// Applies every entry in order: null removes the header, a text sets it. Fails without a client.
PAVU_SYNC_HANDLER(ModifyDIoHeaderHandler, ModifyDIoHeaderMessage, void);

// Routes the client through the proxy "host:port", or direct for null. Fails without a client.
PAVU_SYNC_HANDLER(ModifyDIoProxyHandler, ModifyDIoProxyMessage, void);

}  // namespace data_module
