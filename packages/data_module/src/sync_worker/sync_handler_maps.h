#pragma once

#include "data_module/src/sync_worker/message_handler.h"

namespace data_module {

// The handler maps of the sync context, one per message family. Each change that builds a
// handler adds one line to its family's map (sync_handler_maps.cpp): map.add<InitDbHandler>();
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

// The sync context's registry: orderMessages first, then the others in the order above; an
// entry of a later map replaces an earlier one of the same type.
MessageHandlerMap syncMessageHandlers();

// The UI context's registry of the requests that the sync context sends.
MessageHandlerMap childMessages();

}  // namespace data_module
