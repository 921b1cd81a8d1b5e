#pragma once

#include <cstdint>
#include <variant>

namespace pos_module {

// A sale of the POS: read from the order detail, pushed to eTIMS by its own id.
struct RetailOrderDetailSource {
    int64_t orderId = 0;
    bool operator==(const RetailOrderDetailSource&) const = default;
};

// A return order: read from the POS return detail, or from the ERP side's copy when useErpInfo;
// pushed to eTIMS by the id of the sale it returns.
struct RefundOrderDetailSource {
    int64_t orderId = 0;
    bool useErpInfo = false;
    bool operator==(const RefundOrderDetailSource&) const = default;
};

// What an order detail shows; the two kinds are all there are.
using OrderDetailSource = std::variant<RetailOrderDetailSource, RefundOrderDetailSource>;

inline bool isRefundSource(const OrderDetailSource& source) {
    return std::holds_alternative<RefundOrderDetailSource>(source);
}

inline int64_t orderIdOf(const OrderDetailSource& source) {
    return std::visit([](const auto& kind) { return kind.orderId; }, source);
}

}  // namespace pos_module
