#pragma once

#include <cstdint>
#include <optional>

namespace data_module {

// The state of a transfer order that a store receives; the code travels as "examine".
enum class ReceiptStatus : int8_t {
    draft = -1,
    submitted = 0,
    approved = 1,
    inTransit = 2,
    completed = 3,
    rejected = 4,
};

inline int64_t code(ReceiptStatus status) {
    return static_cast<int64_t>(status);
}

// No status for a code outside the six.
inline std::optional<ReceiptStatus> receiptStatusFromExamine(std::optional<int64_t> examine) {
    if (!examine || *examine < -1 || *examine > 4) return std::nullopt;
    return static_cast<ReceiptStatus>(*examine);
}

}  // namespace data_module
