#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/settlement_parameters.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {
class SettlementAggregate;
struct OrdersVo;
}  // namespace data_module

namespace pos_module {

class SettlementParameter;
struct SettlementPayState;

// Everything the order body of a checkout is made from, read from the settlement bloc at one
// moment. The three references must outlive the build; nothing in them is changed.
struct SettlementOrderSnapshot {
    const data_module::SettlementAggregate& aggregate;
    const SettlementParameter& parameter;
    const SettlementPayState& state;
    data_module::RetailPaymentMode paymentMode = data_module::RetailPaymentMode::paid;
    bool canDeductPoints = false;
    std::optional<int64_t> deductRuleId;
    std::string orderNumber;
    std::string subNumber;
    std::string paymentRequestId;
    std::optional<int64_t> userId;
    std::string userName;
    std::optional<int64_t> enterpriseId;
    std::optional<int64_t> storeId;
    // The user may date the order ("posCashier_orderdate").
    bool canChooseOrderDate = false;
    data_module::LocalDateTime now;
    QString companyDateFormat;  // the display time is this with the time of day
    int decimalDigits = 2;      // of the currency
};

// The order body of the settled sale: its form, one goods line per cart line and one settlement
// line per payment. `serverTime` is the server's time text when one was received; one that does not
// parse is logged and the local time used. A line whose tax payload cannot be built gives the
// taxContractSyncRequired failure.
data_module::PricingResult<data_module::OrdersVo> buildSettlementOrder(
    const SettlementOrderSnapshot& snapshot, const std::optional<std::string>& serverTime);

}  // namespace pos_module
