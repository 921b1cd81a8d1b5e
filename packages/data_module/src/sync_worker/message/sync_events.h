#pragma once

// Events of the sync context to the UI context: never answered, fired on EventHub.

#include "data_module/generated/json/json_field.h"
#include "data_module/src/sync_worker/message/base_message.h"

namespace data_module {

struct LoggerMessage : BaseEventMessage {
    PAVU_ENTITY(LoggerMessage);
    PAVU_FIELD(std::string, message);
};

struct LoggerErrorMessage : BaseEventMessage {
    PAVU_ENTITY(LoggerErrorMessage);
    PAVU_FIELD(std::string, message);
    PAVU_FIELD(Opt<std::string>, error);
    PAVU_FIELD(Opt<std::string>, stackTree);
    PAVU_FIELD(bool, upload) = false;
};

struct SyncDataProgressMessage : BaseEventMessage {
    PAVU_ENTITY(SyncDataProgressMessage);
    PAVU_FIELD(double, progress) = 0;
};

struct RefreshGoodsEvent : BaseEventMessage {
    PAVU_ENTITY(RefreshGoodsEvent);
    PAVU_FIELD(bool, scrollToTop) = false;
};

}  // namespace data_module

// The events above, one row each; see sync_message_types.h.
#define PAVU_SYNC_EVENTS(X)    \
    X(LoggerMessage)           \
    X(LoggerErrorMessage)      \
    X(SyncDataProgressMessage) \
    X(RefreshGoodsEvent)
