#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/settlement/presale_settlement_parameter.h"
#include "pos_module/src/screen/settlement/retail_balance_payment_parameter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos_module {

// The one input of the settlement page, read once when the page opens. Built by the cashier
// checkout, the pre-sale checkout and the two balance payments of an existing order; at most one
// of the two sub-parameters is set.
class SettlementParameter {
public:
    // The cart id of the balance payments and of the pre-sale checkout: no cart is removed.
    static constexpr int64_t kBalanceCartId = 9999;
    static constexpr int64_t kPresaleCartId = 99999;

    SettlementParameter(int64_t cartId, std::vector<data_module::SkuItem> items, std::string note,
                        std::optional<data_module::MemberEntity> member, std::optional<int64_t> salesPersonId,
                        std::optional<std::string> salesPersonName, data_module::LocalDateTime orderDate,
                        std::optional<PresaleSettlementParameter> presaleParameter,
                        std::optional<RetailBalancePaymentParameter> retailBalanceParameter,
                        bool customerCredit, std::optional<std::string> cartTotal)
        : cartId_(cartId),
          items_(std::move(items)),
          note_(std::move(note)),
          member_(std::move(member)),
          salesPersonId_(salesPersonId),
          salesPersonName_(std::move(salesPersonName)),
          orderDate_(orderDate),
          presaleParameter_(std::move(presaleParameter)),
          retailBalanceParameter_(std::move(retailBalanceParameter)),
          customerCredit_(customerCredit),
          cartTotal_(std::move(cartTotal)) {}

    // Removed from the cart manager after a successful payment that is no retail balance payment.
    int64_t cartId() const { return cartId_; }
    // The order's amounts, tax lines and order lines, one per item in order; their serials are
    // marked sold unless a retail balance is paid.
    const std::vector<data_module::SkuItem>& items() const { return items_; }
    // Goes out as the order's "data".
    const std::string& note() const { return note_; }
    // Its id is the order's "customerId"; coupons and points need one with an id.
    const std::optional<data_module::MemberEntity>& member() const { return member_; }
    // Goes out as the order's "peopleId".
    const std::optional<int64_t>& salesPersonId() const { return salesPersonId_; }
    // Stays on the in-memory order form.
    const std::optional<std::string>& salesPersonName() const { return salesPersonName_; }
    // The order's "time", only for a user with the order-date permission.
    data_module::LocalDateTime orderDate() const { return orderDate_; }
    // Present: a pre-sale deposit or balance is paid.
    const std::optional<PresaleSettlementParameter>& presaleParameter() const { return presaleParameter_; }
    // Present: the balance of a credit sale is paid, with the order's own totals.
    const std::optional<RetailBalancePaymentParameter>& retailBalanceParameter() const {
        return retailBalanceParameter_;
    }
    // Offers the paid / partially paid choice.
    bool customerCredit() const { return customerCredit_; }
    // Member coupons are looked up only when this reads above 0 on an ordinary sale.
    const std::optional<std::string>& cartTotal() const { return cartTotal_; }

    bool operator==(const SettlementParameter&) const = default;

private:
    int64_t cartId_;
    std::vector<data_module::SkuItem> items_;
    std::string note_;
    std::optional<data_module::MemberEntity> member_;
    std::optional<int64_t> salesPersonId_;
    std::optional<std::string> salesPersonName_;
    data_module::LocalDateTime orderDate_;
    std::optional<PresaleSettlementParameter> presaleParameter_;
    std::optional<RetailBalancePaymentParameter> retailBalanceParameter_;
    bool customerCredit_;
    std::optional<std::string> cartTotal_;
};

}  // namespace pos_module
