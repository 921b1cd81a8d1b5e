#pragma once

// Local document numbers: the counter gives a sale, a points-redemption order or a balance payment
// its number before the server has seen it. A number is not unique (the counter rule repeats every
// day, devices without an identifier share the store id), so it never serves as a document's
// identity.

#include "core_base/src/base/either.h"
#include "data_module/src/entity/order_rule_entity.h"
#include "data_module/src/sync_worker/message/sync_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QDateTime;

namespace data_module {

class AbsSyncWorker;

// What a number is made from besides the rule.
struct OrderNumberContext {
    std::shared_ptr<AbsSyncWorker> worker;  // the sync worker registered in DI when null
    std::string companyId;                  // whose stored rule applies
    int64_t storeId = 0;                    // the current store; 0 when none is chosen
    std::string deviceNo;                   // the device's udid
    std::function<QDateTime()> clock;       // the local time now; the system clock when empty
};

using OrderNumberResult = core_module::Either<SyncError, std::string>;

// A drawn number with the parts its use-up keeps: the prefix it was made under and its value.
struct DrawnOrderNumber {
    std::string number;
    std::string prefix;
    int64_t value = 0;
};
using DrawnOrderNumberResult = core_module::Either<SyncError, DrawnOrderNumber>;

// The failure when the sync worker keeps no sequence (its store database is not open): a number
// made anyway would be the same for every document made meanwhile.
inline constexpr std::string_view kOrderSeqUnavailableError = "OrderSeqUnavailableError";
inline constexpr std::string_view kNoSyncWorkerError = "NoSyncWorkerError";

// The day of the sequence: "yyMMdd" of the local date.
std::string orderDayKey(const QDateTime& localTime);

// The prefix "QX", width 2, full date and time: the rule when the company has none stored.
OrderRuleSaleOrderRuleTime defaultOrderTimeRule();

// The next number under the counter rule: prefix, device identifier, the day's value from `nums` on.
// Both forms skip the numbers stored or used up, as drawOrderNumber says.
QCoro::Task<DrawnOrderNumberResult> nextNumber(OrderRuleSaleOrderRuleList rule, OrderNumberContext context);
// The next number under the date rule (absent: every field counts as absent): prefix, device
// identifier, the formatted time, the sequence.
QCoro::Task<DrawnOrderNumberResult> nextNumber(std::optional<OrderRuleSaleOrderRuleTime> rule,
                                               OrderNumberContext context);

// The number of the next document under the company's stored rule. Making it does not use up the
// sequence: once the document is saved or stored, the caller sends OrderPlusSeqMessage for the same
// store, device and day (orderDayKey) with the drawn prefix and value. A number a sale in the local
// order table has, or one used up before, is never made again: the sequence then goes on past the
// highest one under the same prefix, and the day's counter is moved up to it (a failure of that
// write gives no number). So a rule without the date counts on across days.
QCoro::Task<DrawnOrderNumberResult> drawOrderNumber(OrderNumberContext context);
// drawOrderNumber's number alone.
QCoro::Task<OrderNumberResult> nextOrderNumber(OrderNumberContext context);

}  // namespace data_module
