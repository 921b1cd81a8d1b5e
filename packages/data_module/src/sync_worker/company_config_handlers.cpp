/*
 * Answers questions about a company's settings and a device's identifier from the enterprise
 * database. Each request looks the database up anew, answers a fixed fallback while none is
 * registered, and otherwise runs its query through readRecovering. The inventory mode leaves as a
 * text, which the two name functions turn to and from the enum.
 */
#include "data_module/src/sync_worker/company_config_handlers.h"

#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/company_config_table.h"
#include "data_module/src/db/table/enterprise/device_identifier_table.h"
#include "data_module/src/sync_worker/sync_log.h"

namespace data_module {

std::string inventoryVerifyName(InventoryVerify mode) {
    switch (mode) {
        case InventoryVerify::none:
            return "none";
        case InventoryVerify::always:
            return "always";
        case InventoryVerify::onlineOnly:
            return "onlineOnly";
    }
    // Reached only by a value outside the enumerators; it falls back to the same mode as an
    // unknown name does.
    return "always";
}

// Searches the members for the one whose name matches, so "onlineOnly" gives
// InventoryVerify::onlineOnly. A new mode needs both a case in inventoryVerifyName and a place in
// kInventoryVerifyMembers, or its name reads back as `always`.
InventoryVerify inventoryVerifyFromName(std::string_view name) {
    for (const auto mode : kInventoryVerifyMembers) {
        if (inventoryVerifyName(mode) == name) return mode;
    }
    return InventoryVerify::always;
}

// The switch handlers in the header share this read; those answering a plain bool turn the absent
// value into false.
std::optional<bool> companySwitchOrNull(const std::string& companyId, std::string_view column) {
    const auto enterprise = getOrNull<EnterpriseDatabase>();
    if (!enterprise) return std::nullopt;
    return enterprise->readRecovering(
        [&] { return enterprise->call<CompanyConfigTable>()->queryFlag(companyId, column); });
}

QCoro::Task<std::string> CompanyQueryMandatoryInventoryVerificationHandler::handle(
    CompanyQueryMandatoryInventoryVerificationMessage message) {
    const auto enterprise = getOrNull<EnterpriseDatabase>();
    if (!enterprise) co_return inventoryVerifyName(InventoryVerify::always);
    co_return inventoryVerifyName(enterprise->readRecovering([&] {
        return enterprise->call<CompanyConfigTable>()->queryMandatoryInventoryVerification(message.companyId);
    }));
}

QCoro::Task<std::optional<int64_t>> DeviceIdentifierQueryHandler::handle(
    DeviceIdentifierQueryMessage message) {
    const auto enterprise = getOrNull<EnterpriseDatabase>();
    if (!enterprise) co_return std::nullopt;
    co_return enterprise->readRecovering([&] {
        return enterprise->call<DeviceIdentifierTable>()->queryDeviceIdentifier(message.deviceNo,
                                                                                message.storeId);
    });
}

}  // namespace data_module
