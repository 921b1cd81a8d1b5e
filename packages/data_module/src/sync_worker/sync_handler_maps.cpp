#include "data_module/src/sync_worker/sync_handler_maps.h"

#include "data_module/src/sync_worker/account_table_handlers.h"
#include "data_module/src/sync_worker/cart_order_handlers.h"
#include "data_module/src/sync_worker/company_config_handlers.h"
#include "data_module/src/sync_worker/db_lifecycle_handlers.h"
#include "data_module/src/sync_worker/enterprise_table_handlers.h"
#include "data_module/src/sync_worker/goods_table_handlers.h"
#include "data_module/src/sync_worker/http_403_handler.h"
#include "data_module/src/sync_worker/logger_backup_handlers.h"
#include "data_module/src/sync_worker/member_handlers.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/pos_config_handlers.h"
#include "data_module/src/sync_worker/pos_table_handlers.h"
#include "data_module/src/sync_worker/session_handlers.h"
#include "data_module/src/sync_worker/store_goods_handlers.h"
#include "data_module/src/sync_worker/store_table_handlers.h"
#include "data_module/src/sync_worker/sync_client_handlers.h"
#include "data_module/src/sync_worker/sync_enterprise_company_application_userinfo_handler.h"
#include "data_module/src/sync_worker/unzip_offline_package_handler.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"

#include <type_traits>

namespace data_module {
namespace {

using SyncFamilyMap = MessageHandlerMap (*)();

// One row of PAVU_SYNC_REQUESTS: a row that names another request's handler, or an answer other
// than the handler's, does not build.
template <class Message, class Handler, class Answer>
void addSyncRowHandler(MessageHandlerMap& map) {
    static_assert(std::is_same_v<typename Handler::Message, Message>,
                  "the row's handler serves another request");
    static_assert(std::is_same_v<typename Handler::Result, Answer>, "the row's answer is not its handler's");
    map.add<Handler>();
}

struct SyncHandlerRow {
    SyncFamilyMap family;
    void (*add)(MessageHandlerMap&);
};

#define PAVU_HANDLER_ROW(family, Message, Handler, ...) \
    SyncHandlerRow{&family, &addSyncRowHandler<Message, Handler, __VA_ARGS__>},
constexpr SyncHandlerRow kSyncHandlerRows[] = {PAVU_SYNC_REQUESTS(PAVU_HANDLER_ROW)};
#undef PAVU_HANDLER_ROW

MessageHandlerMap syncRowsOf(SyncFamilyMap family) {
    MessageHandlerMap map;
    for (const auto& row : kSyncHandlerRows) {
        if (row.family == family) row.add(map);
    }
    return map;
}

}  // namespace

MessageHandlerMap orderMessages() {
    return syncRowsOf(&orderMessages);
}
MessageHandlerMap categoryMessages() {
    return syncRowsOf(&categoryMessages);
}
MessageHandlerMap companyAppUserMessages() {
    return syncRowsOf(&companyAppUserMessages);
}
MessageHandlerMap companyMessages() {
    return syncRowsOf(&companyMessages);
}
MessageHandlerMap deviceIdentifierMessages() {
    return syncRowsOf(&deviceIdentifierMessages);
}
MessageHandlerMap enterpriseMessages() {
    return syncRowsOf(&enterpriseMessages);
}
MessageHandlerMap goodsMessages() {
    return syncRowsOf(&goodsMessages);
}
MessageHandlerMap memberLevelMessages() {
    return syncRowsOf(&memberLevelMessages);
}
MessageHandlerMap memberMessages() {
    return syncRowsOf(&memberMessages);
}
MessageHandlerMap orderNoMessages() {
    return syncRowsOf(&orderNoMessages);
}
MessageHandlerMap orderNumberMessages() {
    return syncRowsOf(&orderNumberMessages);
}
MessageHandlerMap cartMessages() {
    return syncRowsOf(&cartMessages);
}
MessageHandlerMap cashierShiftMessages() {
    return syncRowsOf(&cashierShiftMessages);
}
MessageHandlerMap posConfigMessages() {
    return syncRowsOf(&posConfigMessages);
}
MessageHandlerMap receiptMessages() {
    return syncRowsOf(&receiptMessages);
}
MessageHandlerMap serialMessages() {
    return syncRowsOf(&serialMessages);
}
MessageHandlerMap storeMessages() {
    return syncRowsOf(&storeMessages);
}
MessageHandlerMap userCompanyMessages() {
    return syncRowsOf(&userCompanyMessages);
}
MessageHandlerMap userMessages() {
    return syncRowsOf(&userMessages);
}
MessageHandlerMap userStoreMessages() {
    return syncRowsOf(&userStoreMessages);
}
MessageHandlerMap mainMessages() {
    return syncRowsOf(&mainMessages);
}
MessageHandlerMap childMessages() {
    return syncRowsOf(&childMessages);
}

MessageHandlerMap syncMessageHandlers() {
    MessageHandlerMap registry;
    for (const auto& row : kSyncHandlerRows) {
        if (row.family != &childMessages) row.add(registry);
    }
    return registry;
}

}  // namespace data_module
