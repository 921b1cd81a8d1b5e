#pragma once

// For the message .cpp files only: the entity functions and the codec of each listed message.

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/sync_worker/message/sync_codec_impl.h"

// One message's fromJson/toJson and its codec; used at file scope, outside the namespace.
#define PAVU_DEFINE_SYNC_MESSAGE(Message)    \
    PAVU_DEFINE_ENTITY(data_module::Message) \
    PAVU_SYNC_CODEC(data_module::Message);

// The same for one row of a request list: X(family map, request, handler, answer).
#define PAVU_DEFINE_SYNC_REQUEST(family, Message, ...) PAVU_DEFINE_SYNC_MESSAGE(Message)
