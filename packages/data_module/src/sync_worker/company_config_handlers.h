#pragma once

// Handlers of the company switches and the device identifier, read from the enterprise database.
// Each looks EnterpriseDatabase up on every message and answers its fallback while none is
// registered.

#include "data_module/src/entity/inventory_verify.h"
#include "data_module/src/sync_worker/message/enterprise_db_messages.h"
#include "data_module/src/sync_worker/message_handler.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace data_module {

// The mode as it crosses between the threads: "none", "always" or "onlineOnly".
std::string inventoryVerifyName(InventoryVerify mode);
// The mode of a crossed name; `always` for any other text.
InventoryVerify inventoryVerifyFromName(std::string_view name);

// The company's switch `column`: absent without an enterprise database, else whether it holds 1.
std::optional<bool> companySwitchOrNull(const std::string& companyId, std::string_view column);

// One switch of the company row. `Self` names the column (kColumn) and whether the answer may be
// absent (R is std::optional<bool>) or is false without an enterprise database (R is bool).
template <class Self, class M, class R>
class CompanySwitchHandler : public AbsMessageHandler<M, R> {
public:
    QCoro::Task<R> handle(M message) override {
        const auto on = companySwitchOrNull(message.companyId, Self::kColumn);
        if constexpr (std::is_same_v<R, bool>) {
            co_return on.value_or(false);
        } else {
            co_return on;
        }
    }
};

class CompanyQueryLimitPriceSettingHandler
    : public CompanySwitchHandler<CompanyQueryLimitPriceSettingHandler, CompanyQueryLimitPriceSettingMessage,
                                  std::optional<bool>> {
public:
    static constexpr std::string_view kColumn = "limit_price_setting";
};

class CompanyQueryCustomerInfoVerificationHandler
    : public CompanySwitchHandler<CompanyQueryCustomerInfoVerificationHandler,
                                  CompanyQueryCustomerInfoVerificationMessage, std::optional<bool>> {
public:
    static constexpr std::string_view kColumn = "cus_info_verification";
};

class CompanyQueryTransferReceiveHandler
    : public CompanySwitchHandler<CompanyQueryTransferReceiveHandler, CompanyQueryTransferReceiveMessage,
                                  bool> {
public:
    static constexpr std::string_view kColumn = "pos_transfer_receive";
};

class CompanyQuerySalesManInfoVerificationMessageHandler
    : public CompanySwitchHandler<CompanyQuerySalesManInfoVerificationMessageHandler,
                                  CompanyQuerySalesManInfoVerificationMessage, bool> {
public:
    static constexpr std::string_view kColumn = "salesman_info_verification";
};

class CompanyQueryAllowFutureDateHandler
    : public CompanySwitchHandler<CompanyQueryAllowFutureDateHandler, CompanyQueryAllowFutureDateMessage,
                                  bool> {
public:
    static constexpr std::string_view kColumn = "allow_future_date";
};

class CompanyQueryZeroPriceSaleAllowedHandler
    : public CompanySwitchHandler<CompanyQueryZeroPriceSaleAllowedHandler,
                                  CompanyQueryZeroPriceSaleAllowedMessage, bool> {
public:
    static constexpr std::string_view kColumn = "zero_price_sale_allowed";
};

class CompanyQueryPosCustomerCreditEnabledHandler
    : public CompanySwitchHandler<CompanyQueryPosCustomerCreditEnabledHandler,
                                  CompanyQueryPosCustomerCreditEnabledMessage, bool> {
public:
    static constexpr std::string_view kColumn = "pos_customer_credit_enabled";
};

class CompanyCompanyQueryAutoAuthorizeCustomerCreditHandler
    : public CompanySwitchHandler<CompanyCompanyQueryAutoAuthorizeCustomerCreditHandler,
                                  CompanyQueryAutoAuthorizeCustomerCreditMessage, bool> {
public:
    static constexpr std::string_view kColumn = "auto_authorize_customer_credit";
};

// The mode's name (inventoryVerifyName); "always" without an enterprise database.
class CompanyQueryMandatoryInventoryVerificationHandler
    : public AbsMessageHandler<CompanyQueryMandatoryInventoryVerificationMessage, std::string> {
public:
    QCoro::Task<std::string> handle(CompanyQueryMandatoryInventoryVerificationMessage message) override;
};

// Absent without an enterprise database; a failing query is the request's failure.
class DeviceIdentifierQueryHandler
    : public AbsMessageHandler<DeviceIdentifierQueryMessage, std::optional<int64_t>> {
public:
    QCoro::Task<std::optional<int64_t>> handle(DeviceIdentifierQueryMessage message) override;
};

}  // namespace data_module
