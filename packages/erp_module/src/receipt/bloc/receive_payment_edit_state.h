#pragma once

#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What the payment receipt editor shows.
struct ReceivePaymentEditState {
    bool loading = false;
    int64_t payeeType = 1;  // 1 customer, 3 store
    std::optional<CustomerEntity> customer;
    std::optional<CurrencyEntity> currency;
    std::optional<BottomSheetSelectorEntity> store;
    QDateTime dateTime = QDateTime::currentDateTime();
    std::string number;
    std::optional<EmployeeEntity> person;
    std::string notes;
    std::vector<ReceivePaymentVo> payments;
    std::optional<ExChangeRateOperation> rate;
    std::shared_ptr<const ReceivePaymentDetailEntity> data;  // compared by identity
    bool financialDocumentAttachmentRequired = false;

    bool operator==(const ReceivePaymentEditState&) const = default;

    // The exact sum of the lines' money; an amount that is not a number counts as 0.
    std::string paymentTotal() const;
};

}  // namespace erp_module
