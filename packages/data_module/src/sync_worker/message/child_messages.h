#pragma once

// Requests of the sync context to the UI context (childMessages).
// Fields in order; the rows at the end give each request's family map, handler and answer.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/sync_worker/message/base_message.h"

namespace data_module {

struct Http403Message : BaseMessage {
    PAVU_ENTITY(Http403Message);
    PAVU_NO_FIELDS;
};

}  // namespace data_module

// The requests above, one row each: X(family map, request, handler, answer); see sync_message_types.h.
#define PAVU_CHILD_SYNC_REQUESTS(X) X(childMessages, Http403Message, Http403Handler, void)
