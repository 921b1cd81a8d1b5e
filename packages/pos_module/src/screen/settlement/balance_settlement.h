#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace data_module {
struct OrderDetailEntity;
}

namespace pos_module {

class SettlementParameter;

// Where the balance payments read the server's current time.
struct BalanceSettlementOptions {
    // POSRemoteConfigManager.serverNow from DI when empty (the device's clock without one).
    std::function<data_module::LocalDateTime()> serverNow;
};

// The settlement input for the balance of a credit sale; none when the detail has no form or the
// form no id. Only an integer customer id gives a member.
std::optional<SettlementParameter> retailBalanceSettlementParameter(
    const data_module::OrderDetailEntity& detail, data_module::LocalDateTime now);
// The settlement input for the balance of an existing pre-sale order; a member whenever the form
// has a customer id, its id absent when the id is no number.
SettlementParameter presaleBalanceSettlementParameter(const data_module::OrderDetailEntity& detail,
                                                      data_module::LocalDateTime now);

// Opens the settlement for the balance of a credit sale, without waiting for the page; nothing
// when the detail gives no balance parameter. The caller decides whether a balance may be paid.
void openRetailBalanceSettlement(const data_module::OrderDetailEntity& detail,
                                 BalanceSettlementOptions options = {});
// Opens the settlement for the balance of an existing pre-sale order; completes once pushed.
QCoro::Task<> openPresaleBalanceSettlement(data_module::OrderDetailEntity detail,
                                           BalanceSettlementOptions options = {});

}  // namespace pos_module
