#pragma once

// Every message that crosses between the contexts. A request is declared once: its struct in its
// family's header and one row in that header's list, X(family map, request, handler, answer). The
// type lists here, the handler maps (sync_handler_maps.cpp), the catalogue and each message's codec
// are built from those rows, and the rows are checked against their handlers when the maps build.
// A list header not yet in PAVU_SYNC_REQUESTS is added there.

#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/child_messages.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/message/store_db_messages.h"
#include "data_module/src/sync_worker/message/sync_events.h"

#define PAVU_SYNC_REQUESTS(X)           \
    PAVU_MAIN_SYNC_REQUESTS(X)          \
    PAVU_APP_DB_SYNC_REQUESTS(X)        \
    PAVU_ENTERPRISE_DB_SYNC_REQUESTS(X) \
    PAVU_STORE_DB_SYNC_REQUESTS(X)      \
    PAVU_CHILD_SYNC_REQUESTS(X)

namespace data_module {

template <class... T>
struct SyncTypeList {};

namespace detail {
// Drops the `void` that opens a list written as `void, A, B`, so that each row can add ", Type".
template <class Opening, class... T>
struct SyncTypesAfter {
    using type = SyncTypeList<T...>;
};
}  // namespace detail

#define PAVU_SYNC_LIST_REQUEST(family, Message, ...) , Message
#define PAVU_SYNC_LIST_EVENT(Event) , Event
using SyncRequestTypes = detail::SyncTypesAfter<void PAVU_SYNC_REQUESTS(PAVU_SYNC_LIST_REQUEST)>::type;
using SyncEventTypes = detail::SyncTypesAfter<void PAVU_SYNC_EVENTS(PAVU_SYNC_LIST_EVENT)>::type;
#undef PAVU_SYNC_LIST_REQUEST
#undef PAVU_SYNC_LIST_EVENT

}  // namespace data_module
