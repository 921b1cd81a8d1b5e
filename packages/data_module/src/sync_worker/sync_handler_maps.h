#pragma once

#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// The handler maps of the sync context, one per message family: each holds the handlers of the
// rows that name it (message/sync_message_types.h). A new family is declared here and defined in
// sync_handler_maps.cpp beside the others.
MessageHandlerMap orderMessages();
MessageHandlerMap categoryMessages();
MessageHandlerMap companyAppUserMessages();
MessageHandlerMap companyMessages();
MessageHandlerMap deviceIdentifierMessages();
MessageHandlerMap enterpriseMessages();
MessageHandlerMap goodsMessages();
MessageHandlerMap memberLevelMessages();
MessageHandlerMap memberMessages();
MessageHandlerMap orderNoMessages();
MessageHandlerMap orderNumberMessages();
MessageHandlerMap cartMessages();
MessageHandlerMap cashierShiftMessages();
MessageHandlerMap posConfigMessages();
MessageHandlerMap receiptMessages();
MessageHandlerMap serialMessages();
MessageHandlerMap storeMessages();
MessageHandlerMap userCompanyMessages();
MessageHandlerMap userMessages();
MessageHandlerMap userStoreMessages();
MessageHandlerMap mainMessages();

// The sync context's registry: every row's handler but those of childMessages.
MessageHandlerMap syncMessageHandlers();

// The UI context's registry of the requests that the sync context sends.
MessageHandlerMap childMessages();

}  // namespace data_module
