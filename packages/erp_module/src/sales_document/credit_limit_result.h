#pragma once

// The credit-limit check as the saving flows see it: they go on only with CreditLimitSuccess.

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/http/erp_goods_api.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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

// What a document's credit check asks (customerCreditLimitCheck): its customer, its id (none for a
// new document), number and total, and the check's kind. `overlay` shows the loading overlay while
// the server answers.
struct CreditLimitQuestion {
    int64_t customerId = 0;
    std::optional<int64_t> id;
    std::string number;
    std::string total;
    int64_t remind = 0;
    int64_t limitType = 0;
    bool overlay = false;
};

// The check before a document is saved or approved: true to go on. The user is asked past an
// exceeded limit, and a failed check says why (not a "Save" that does nothing); false once `alive`
// says the asking bloc is gone.
QCoro::Task<bool> creditLimitPasses(std::shared_ptr<zq_http_kit::ApiService> api,
                                    CreditLimitQuestion question, core_module::BlocAlive alive);

}  // namespace erp_module
