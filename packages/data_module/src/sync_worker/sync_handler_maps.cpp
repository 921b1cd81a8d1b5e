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

using FamilyMap = MessageHandlerMap (*)();

// One row of PAVU_SYNC_REQUESTS: a row that names another request's handler, or an answer other
// than the handler's, does not build.
template <class Message, class Handler, class Answer>
void addHandler(MessageHandlerMap& map) {
    static_assert(std::is_same_v<typename Handler::Message, Message>,
                  "the row's handler serves another request");
    static_assert(std::is_same_v<typename Handler::Result, Answer>, "the row's answer is not its handler's");
    map.add<Handler>();
}

struct HandlerRow {
    FamilyMap family;
    void (*add)(MessageHandlerMap&);
};

#define PAVU_HANDLER_ROW(family, Message, Handler, ...) \
    HandlerRow{&family, &addHandler<Message, Handler, __VA_ARGS__>},
constexpr HandlerRow kHandlerRows[] = {PAVU_SYNC_REQUESTS(PAVU_HANDLER_ROW)};
#undef PAVU_HANDLER_ROW

MessageHandlerMap rowsOf(FamilyMap family) {
    MessageHandlerMap map;
    for (const auto& row : kHandlerRows) {
        if (row.family == family) row.add(map);
    }
    return map;
}

}  // namespace

MessageHandlerMap orderMessages() {
    return rowsOf(&orderMessages);
}
MessageHandlerMap categoryMessages() {
    return rowsOf(&categoryMessages);
}
MessageHandlerMap companyAppUserMessages() {
    return rowsOf(&companyAppUserMessages);
}
MessageHandlerMap companyMessages() {
    return rowsOf(&companyMessages);
}
MessageHandlerMap deviceIdentifierMessages() {
    return rowsOf(&deviceIdentifierMessages);
}
MessageHandlerMap enterpriseMessages() {
    return rowsOf(&enterpriseMessages);
}
MessageHandlerMap goodsMessages() {
    return rowsOf(&goodsMessages);
}
MessageHandlerMap memberLevelMessages() {
    return rowsOf(&memberLevelMessages);
}
MessageHandlerMap memberMessages() {
    return rowsOf(&memberMessages);
}
MessageHandlerMap orderNoMessages() {
    return rowsOf(&orderNoMessages);
}
MessageHandlerMap orderNumberMessages() {
    return rowsOf(&orderNumberMessages);
}
MessageHandlerMap cartMessages() {
    return rowsOf(&cartMessages);
}
MessageHandlerMap cashierShiftMessages() {
    return rowsOf(&cashierShiftMessages);
}
MessageHandlerMap posConfigMessages() {
    return rowsOf(&posConfigMessages);
}
MessageHandlerMap receiptMessages() {
    return rowsOf(&receiptMessages);
}
MessageHandlerMap serialMessages() {
    return rowsOf(&serialMessages);
}
MessageHandlerMap storeMessages() {
    return rowsOf(&storeMessages);
}
MessageHandlerMap userCompanyMessages() {
    return rowsOf(&userCompanyMessages);
}
MessageHandlerMap userMessages() {
    return rowsOf(&userMessages);
}
MessageHandlerMap userStoreMessages() {
    return rowsOf(&userStoreMessages);
}
MessageHandlerMap mainMessages() {
    return rowsOf(&mainMessages);
}
MessageHandlerMap childMessages() {
    return rowsOf(&childMessages);
}

MessageHandlerMap syncMessageHandlers() {
    MessageHandlerMap registry;
    for (const auto& row : kHandlerRows) {
        if (row.family != &childMessages) row.add(registry);
    }
    return registry;
}

}  // namespace data_module
