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

// The switches, one row each: X(handler, request, column, answer).
#define PAVU_COMPANY_SWITCH_HANDLERS(X)                                                                      \
    X(CompanyQueryLimitPriceSettingHandler, CompanyQueryLimitPriceSettingMessage, "limit_price_setting",     \
      std::optional<bool>)                                                                                   \
    X(CompanyQueryCustomerInfoVerificationHandler, CompanyQueryCustomerInfoVerificationMessage,              \
      "cus_info_verification", std::optional<bool>)                                                          \
    X(CompanyQueryTransferReceiveHandler, CompanyQueryTransferReceiveMessage, "pos_transfer_receive", bool)  \
    X(CompanyQuerySalesManInfoVerificationMessageHandler, CompanyQuerySalesManInfoVerificationMessage,       \
      "salesman_info_verification", bool)                                                                    \
    X(CompanyQueryAllowFutureDateHandler, CompanyQueryAllowFutureDateMessage, "allow_future_date", bool)     \
    X(CompanyQueryZeroPriceSaleAllowedHandler, CompanyQueryZeroPriceSaleAllowedMessage,                      \
      "zero_price_sale_allowed", bool)                                                                       \
    X(CompanyQueryPosCustomerCreditEnabledHandler, CompanyQueryPosCustomerCreditEnabledMessage,              \
      "pos_customer_credit_enabled", bool)                                                                   \
    X(CompanyCompanyQueryAutoAuthorizeCustomerCreditHandler, CompanyQueryAutoAuthorizeCustomerCreditMessage, \
      "auto_authorize_customer_credit", bool)

#define PAVU_COMPANY_SWITCH_HANDLER(Handler, Message, column, Answer)       \
    class Handler : public CompanySwitchHandler<Handler, Message, Answer> { \
    public:                                                                 \
        static constexpr std::string_view kColumn = column;                 \
    };
PAVU_COMPANY_SWITCH_HANDLERS(PAVU_COMPANY_SWITCH_HANDLER)
#undef PAVU_COMPANY_SWITCH_HANDLER
#undef PAVU_COMPANY_SWITCH_HANDLERS

// The mode's name (inventoryVerifyName); "always" without an enterprise database.
PAVU_SYNC_HANDLER(CompanyQueryMandatoryInventoryVerificationHandler,
                  CompanyQueryMandatoryInventoryVerificationMessage, std::string);

// Absent without an enterprise database; a failing query is the request's failure.
PAVU_SYNC_HANDLER(DeviceIdentifierQueryHandler, DeviceIdentifierQueryMessage, std::optional<int64_t>);

}  // namespace data_module
