#pragma once

// Requests of the sync context to the UI context (childMessages).
// Fields in order; the answer of each is given beside it.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/sync_worker/base_message.h"

namespace data_module {

// childMessages -> nothing (Http403Handler)
struct Http403Message : BaseMessage {
    PAVU_ENTITY(Http403Message);
    PAVU_NO_FIELDS;
};

}  // namespace data_module
