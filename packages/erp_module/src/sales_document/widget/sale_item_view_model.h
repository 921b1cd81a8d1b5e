#pragma once

#include "erp_module/src/entity/sale_order_status.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace erp_module {

struct DeliveryInfoForm;
struct SaleRecordEntity;

// Progress of shipping, invoicing or payment as the record views read it.
inline constexpr int64_t kSaleProgressNone = 0;
inline constexpr int64_t kSaleProgressPartial = 1;
inline constexpr int64_t kSaleProgressComplete = 2;

// What the record cells show of one sales or delivery record; it keeps no reference to the record.
struct SaleItemViewModel {
    std::string customerName;
    std::string documentNumber;
    std::string dateText;
    std::string amountText = "0";
    std::optional<std::string> currencySymbol;
    std::optional<SaleOrderStatus> saleStatus;
    std::optional<int64_t> shippingState;
    std::optional<int64_t> invoiceState;
    std::optional<int64_t> paymentState;
    std::optional<int64_t> customerId;

    static SaleItemViewModel fromSaleRecord(const SaleRecordEntity& record);
    static SaleItemViewModel fromSaleRecord(const DeliveryInfoForm& record);

    // The amount with the record's currency symbol, the company's when it has none.
    QString moneyText() const;

    bool operator==(const SaleItemViewModel&) const = default;
};

}  // namespace erp_module
