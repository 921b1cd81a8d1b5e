/*
 * Turns log calls of the sync context into one-way events: each function looks the isolate up in
 * the calling context's DI on every call, moves the text into a message and sends it without
 * waiting for an answer.
 */
#include "data_module/src/sync_worker/sync_log.h"

#include "data_module/src/sync_worker/message/sync_events.h"
#include "data_module/src/sync_worker/sync_isolate.h"

namespace data_module {

void logInfo(const std::string& message) {
    auto isolate = getOrNull<SyncIsolate>();
    if (!isolate) return;
    LoggerMessage event;
    event.message = message;
    isolate->send(std::move(event));
}

void logError(const std::string& message, LogErrorDetails details) {
    auto isolate = getOrNull<SyncIsolate>();
    if (!isolate) return;
    LoggerErrorMessage event;
    event.message = message;
    event.error = std::move(details.error);
    event.stackTree = std::move(details.stackTree);
    event.upload = details.upload;
    isolate->send(std::move(event));
}

}  // namespace data_module
