#pragma once

#include <string>
#include <variant>

namespace data_module {

// The entered payments against the amount due; each kind carries its amount as decimal text.
// Used by the settlement, the refund payment and the member balance payment.
struct PaymentEqual {
    std::string amount = "0";
    bool operator==(const PaymentEqual&) const = default;
};
struct PaymentRemaining {
    std::string amount;  // still due
    bool operator==(const PaymentRemaining&) const = default;
};
struct PaymentChange {
    std::string amount;  // to give back
    bool operator==(const PaymentChange&) const = default;
};
using PaymentResult = std::variant<PaymentEqual, PaymentRemaining, PaymentChange>;

// The amount the result carries, whatever its kind.
inline const std::string& paymentResultAmount(const PaymentResult& result) {
    return std::visit([](const auto& kind) -> const std::string& { return kind.amount; }, result);
}

}  // namespace data_module
