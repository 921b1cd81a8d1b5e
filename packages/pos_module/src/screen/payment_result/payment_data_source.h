#pragma once

#include "data_module/src/vo/orders_vo.h"

#include <memory>
#include <optional>
#include <string>

namespace pos_module {

// What the payment result page is opened with. The page's cubit changes the order in place (ids it
// learns, the points the server gave, the note) and the receipt is printed from the same object,
// so sources are held by shared ownership.
class PaymentDataSource {
public:
    virtual ~PaymentDataSource() = default;

    // 0 a sale, 1 a refund.
    virtual int sourceType() const = 0;
    bool isRefund() const { return sourceType() == 1; }

    std::string amount;  // decimal text shown as paid
    data_module::OrdersVo order;

protected:
    PaymentDataSource(std::string amount, data_module::OrdersVo order)
        : amount(std::move(amount)), order(std::move(order)) {}
};

// A sale the checkout saved or stored for upload.
class PaymentPaySource : public PaymentDataSource {
public:
    PaymentPaySource(std::string amount, data_module::OrdersVo order)
        : PaymentDataSource(std::move(amount), std::move(order)) {}
    int sourceType() const override { return 0; }
};

// A saved refund: `order` is the return order.
class PaymentRefundSource : public PaymentDataSource {
public:
    PaymentRefundSource(std::string amount, data_module::OrdersVo order,
                        std::optional<std::string> returnNumber = std::nullopt)
        : PaymentDataSource(std::move(amount), std::move(order)), returnNumber(std::move(returnNumber)) {}
    int sourceType() const override { return 1; }

    std::optional<std::string> returnNumber;  // from the save answer
};

}  // namespace pos_module
