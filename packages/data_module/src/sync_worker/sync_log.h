#pragma once

#include "core_base/src/di/di.h"

#include <memory>
#include <optional>
#include <string>

namespace data_module {

struct LogErrorDetails {
    std::optional<std::string> error;
    std::optional<std::string> stackTree;
    bool upload = false;
};

// Log lines of the sync context, sent to the UI context as events (LoggerMessage,
// LoggerErrorMessage). In a context without a SyncIsolate (the UI context) they do nothing.
//   logInfo("解压成功");
//   logError("child isolate error", {.error = text, .upload = true});
void logInfo(const std::string& message);
void logError(const std::string& message, LogErrorDetails details = {});

// The service of type T registered in the calling context's DI, or null when there is none or
// its lookup fails.
template <class T>
std::shared_ptr<T> getOrNull() {
    try {
        return core_module::DI::tryGet<T>();
    } catch (...) {
        // a lazy or asynchronous registration that fails to make its instance counts as none
        return nullptr;
    }
}

}  // namespace data_module
