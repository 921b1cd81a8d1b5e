#pragma once

#include "data_module/src/entity/store_payment_kind.h"
#include "service_module/src/pos/open_store_payment.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace data_module {

// Sets the method and amount of the method's line, or adds a line for it (an online method replaces
// the online line there was). The method is taken as given: it carries the customer's number and
// country code an online payment is made with.
inline void upsertPaymentLine(std::vector<std::pair<service_module::OpenStorePayment, std::string>>& payments,
                              const service_module::OpenStorePayment& method, std::string_view amount) {
    const auto same = std::find_if(payments.begin(), payments.end(),
                                   [&method](const auto& payment) { return payment.first.id == method.id; });
    if (same != payments.end()) {
        same->first = method;
        same->second = std::string(amount);
        return;
    }
    if (isOnlinePayment(method))
        std::erase_if(payments, [](const auto& payment) { return isOnlinePayment(payment.first); });
    payments.emplace_back(method, std::string(amount));
}

}  // namespace data_module
