#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

// The body of an online payment request (a payment platform or a card terminal), posted by the
// online payment dialog. Made with designated initialisers.
struct PayOnlineVo {
    int64_t retailerId = 0;                     // the store
    std::optional<std::string> businessNumber;  // the document the payment belongs to
    std::optional<int64_t> customerId;          // the paying member
    std::optional<int64_t> payTypeId;           // the payment platform
    std::optional<std::string> payTypeValue;    // its name
    int64_t payTypeChannelId = 0;               // the payment method (channel)
    std::string payTypeChannelValue;            // its name
    int64_t payAccountType = 0;
    std::string mobileCode;  // country calling code without "+"
    std::string payAccount;  // the customer's account number on the platform
    std::optional<std::string> accountName;
    std::string payAmount;  // decimal text

    // Every key in field order, null for a field without value.
    nlohmann::ordered_json toJson() const;
    bool operator==(const PayOnlineVo&) const = default;
};

}  // namespace data_module
