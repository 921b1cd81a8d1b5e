#pragma once

#include <cstdint>
#include <optional>

namespace pos_module {

// Turns the settlement into a pre-sale payment: the deposit of a new pre-sale order, or the
// balance of an existing one.
class PresaleSettlementParameter {
public:
    PresaleSettlementParameter(std::optional<int64_t> orderId, bool isDepositPayment)
        : orderId_(orderId), isDepositPayment_(isDepositPayment) {}

    // The existing pre-sale order: its lines are paid as a subsequent payment of it; absent for a
    // new order, which is saved.
    const std::optional<int64_t>& orderId() const { return orderId_; }
    // True: the lines' deposits are collected and the balance row shown; false: the rest is paid,
    // points deduction is off.
    bool isDepositPayment() const { return isDepositPayment_; }

    bool operator==(const PresaleSettlementParameter&) const = default;

private:
    std::optional<int64_t> orderId_;
    bool isDepositPayment_;
};

}  // namespace pos_module
