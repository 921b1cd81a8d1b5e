#include "data_module/src/sync_worker/sync_handler_maps.h"

#include "data_module/src/sync_worker/db_lifecycle_handlers.h"
#include "data_module/src/sync_worker/http_403_handler.h"
#include "data_module/src/sync_worker/session_handlers.h"
#include "data_module/src/sync_worker/sync_enterprise_company_application_userinfo_handler.h"

namespace data_module {

// No handler of these families is built yet; requests of theirs are answered with the
// no-handler failure until one is added here.
MessageHandlerMap orderMessages() {
    return {};
}
MessageHandlerMap categoryMessages() {
    return {};
}
MessageHandlerMap companyAppUserMessages() {
    return {};
}
MessageHandlerMap companyMessages() {
    return {};
}
MessageHandlerMap deviceIdentifierMessages() {
    return {};
}
MessageHandlerMap enterpriseMessages() {
    return {};
}
MessageHandlerMap goodsMessages() {
    return {};
}
MessageHandlerMap memberLevelMessages() {
    return {};
}
MessageHandlerMap memberMessages() {
    return {};
}
MessageHandlerMap orderNoMessages() {
    return {};
}
MessageHandlerMap orderNumberMessages() {
    return {};
}
MessageHandlerMap cartMessages() {
    return {};
}
MessageHandlerMap cashierShiftMessages() {
    return {};
}
MessageHandlerMap posConfigMessages() {
    return {};
}
MessageHandlerMap receiptMessages() {
    return {};
}
MessageHandlerMap serialMessages() {
    return {};
}
MessageHandlerMap storeMessages() {
    return {};
}
MessageHandlerMap userCompanyMessages() {
    return {};
}
MessageHandlerMap userMessages() {
    return {};
}
MessageHandlerMap userStoreMessages() {
    return {};
}
MessageHandlerMap mainMessages() {
    MessageHandlerMap map;
    map.add<SetFlavorHandler>();
    map.add<InitDbHandler>();
    map.add<SetUserIdHandler>();
    map.add<SetSymbolConfigHandler>();
    map.add<SetCompanyHandler>();
    map.add<SetStoreIdHandler>();
    map.add<ClearIsolateDataMessageHandler>();
    map.add<InitStoreDbHandler>();
    map.add<CloseStoreDbHandler>();
    map.add<CheckStoreDbConnectedHandler>();
    map.add<CloseDbHandler>();
    map.add<SyncEnterpriseCompanyApplicationUserinfoHandler>();
    return map;
}

MessageHandlerMap syncMessageHandlers() {
    MessageHandlerMap registry = orderMessages();
    for (auto* family :
         {&categoryMessages,    &companyAppUserMessages, &companyMessages,     &deviceIdentifierMessages,
          &enterpriseMessages,  &goodsMessages,          &memberLevelMessages, &memberMessages,
          &orderNoMessages,     &orderNumberMessages,    &cartMessages,        &cashierShiftMessages,
          &posConfigMessages,   &receiptMessages,        &serialMessages,      &storeMessages,
          &userCompanyMessages, &userMessages,           &userStoreMessages,   &mainMessages}) {
        registry.merge(family());
    }
    return registry;
}

MessageHandlerMap childMessages() {
    MessageHandlerMap map;
    map.add<Http403Handler>();
    return map;
}

}  // namespace data_module
