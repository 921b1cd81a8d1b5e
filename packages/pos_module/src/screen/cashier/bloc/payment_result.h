#pragma once

#include <string>
#include <variant>

namespace pos_module {

// The entered payments against the amount to pay; each carries its amount as decimal text.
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

}  // namespace pos_module
