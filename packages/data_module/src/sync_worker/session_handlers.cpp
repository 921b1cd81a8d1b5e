/*
 * Copies session values from messages into the one IsolateData record that the handlers share, and
 * the flavor into a setting of its own. Each setter overwrites just its own fields, so values set
 * by other messages stay until the record is cleared.
 */
#include "data_module/src/sync_worker/session_handlers.h"

#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/isolate_data.h"
#include "data_module/src/sync_worker/sync_flavor.h"
#include "data_module/src/sync_worker/sync_log.h"

#include <stdexcept>

namespace data_module {

namespace {
// The record is registered when the context starts; a missing one fails the request.
std::shared_ptr<IsolateData> sessionRecord() {
    return core_module::DI::get<IsolateData>();
}
}  // namespace

QCoro::Task<> SetFlavorHandler::handle(SetFlavorMessage message) {
    const auto flavor = flavorFromName(message.flavor);
    // An unknown name is refused before anything is set, so the previous flavor stays in force.
    if (!flavor) throw std::invalid_argument("unknown flavor: " + message.flavor);
    setSyncFlavor(*flavor);
    // Called for its check alone: the result is dropped, but a missing record fails the request.
    sessionRecord();
    co_return;
}

QCoro::Task<> SetUserIdHandler::handle(SetUserIdMessage message) {
    sessionRecord()->userId = message.userId;
    co_return;
}

QCoro::Task<> SetCompanyHandler::handle(SetCompanyMessage message) {
    auto record = sessionRecord();
    record->companyId = message.company.id;
    record->companyName = message.company.companyName;
    co_return;
}

QCoro::Task<> SetStoreIdHandler::handle(SetStoreIdMessage message) {
    sessionRecord()->storeId = message.storeId;
    co_return;
}

QCoro::Task<> SetSymbolConfigHandler::handle(SetSymbolConfigMessage) {
    sessionRecord();
    co_return;
}

QCoro::Task<> ClearIsolateDataMessageHandler::handle(ClearIsolateDataMessage) {
    // Clearing without a record succeeds and does nothing, unlike the setters.
    if (auto record = getOrNull<IsolateData>()) record->clear();
    co_return;
}

}  // namespace data_module
