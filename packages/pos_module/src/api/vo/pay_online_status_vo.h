#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace pos_module {

// The cashier's word on an online payment whose status stayed open.
struct PayOnlineStatusVo {
    static constexpr int64_t kConfirmedPaid = 301;
    static constexpr int64_t kConfirmedUnpaid = 401;

    std::optional<int64_t> id;  // none when the create never answered with a payment
    std::optional<std::string> businessNumber;
    bool isPaid = false;

    // {"id", "businessNumber", "confirmStatus"}: 301 paid, 401 unpaid.
    nlohmann::ordered_json toJson() const;
    bool operator==(const PayOnlineStatusVo&) const = default;
};

}  // namespace pos_module
