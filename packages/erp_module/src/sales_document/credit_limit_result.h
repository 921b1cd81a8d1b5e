#pragma once

// The credit-limit check as the saving flows see it: they go on only with CreditLimitSuccess.

#include "erp_module/src/http/erp_goods_api.h"

#include <QString>

#include <optional>
#include <variant>

class QWidget;

namespace erp_module {

struct CustomerCreditLimitEntity;

struct CreditLimitSuccess {
    bool operator==(const CreditLimitSuccess&) const = default;
};
// The user declined to go on past an exceeded limit.
struct CreditLimitCancel {
    bool operator==(const CreditLimitCancel&) const = default;
};
// The check failed; no message when the user was already shown it.
struct CreditLimitFailure {
    std::optional<QString> message;
    bool operator==(const CreditLimitFailure&) const = default;
};

using CreditLimitResult = std::variant<CreditLimitSuccess, CreditLimitCancel, CreditLimitFailure>;

// Turns the answer of customerCreditLimitCheck into a CreditLimitResult, asking the user over
// `window` (nullptr: the active window) when the limit is exceeded. The server's refusal is shown in
// a dialog that is not waited for; other failures are handed back with their message.
QCoro::Task<CreditLimitResult> showCreditLimitFailure(ErpResult<CustomerCreditLimitEntity> result,
                                                      QWidget* window = nullptr);

}  // namespace erp_module
