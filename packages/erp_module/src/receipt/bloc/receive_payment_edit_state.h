#pragma once

#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"
#include "zq_json_kit/src/state_fields.h"

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// What the payment receipt editor shows.
struct ReceivePaymentEditState {
    PAVU_STATE(ReceivePaymentEditState);
    PAVU_FIELD(bool, loading) = false;
    PAVU_FIELD(int64_t, payeeType) = 1;  // 1 customer, 3 store
    PAVU_FIELD(std::optional<CustomerEntity>, customer);
    PAVU_FIELD(std::optional<CurrencyEntity>, currency);
    PAVU_FIELD(std::optional<BottomSheetSelectorEntity>, store);
    PAVU_FIELD(QDateTime, dateTime) = QDateTime::currentDateTime();
    PAVU_FIELD(std::string, number);
    PAVU_FIELD(std::optional<EmployeeEntity>, person);
    PAVU_FIELD(std::string, notes);
    PAVU_FIELD(std::vector<ReceivePaymentVo>, payments);
    PAVU_FIELD(std::optional<ExChangeRateOperation>, rate);
    PAVU_FIELD(std::shared_ptr<const ReceivePaymentDetailEntity>, data);  // compared by identity
    PAVU_FIELD(bool, financialDocumentAttachmentRequired) = false;

    // The exact sum of the lines' money; an amount that is not a number counts as 0.
    std::string paymentTotal() const;
};

}  // namespace erp_module
