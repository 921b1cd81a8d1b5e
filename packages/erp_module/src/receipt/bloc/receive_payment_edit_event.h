#pragma once

#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace erp_module {

inline constexpr int64_t kReceiptPayeeCustomer = 1;
inline constexpr int64_t kReceiptPayeeStore = 3;

// The events of the payment receipt editor, one type per action.
struct ReceivePaymentEditLoadData {};
struct ReceivePaymentEditBuildData {};
struct ReceivePaymentEditLoadAttachFileRequired {};
struct ReceivePaymentEditLoadNumber {};
struct ReceivePaymentEditChangePayeeType {
    int64_t type = kReceiptPayeeCustomer;
};
struct ReceivePaymentEditModifyCustomer {
    std::optional<CustomerEntity> data;
};
struct ReceivePaymentEditModifyCurrency {
    CurrencyEntity data;
};
struct ReceivePaymentEditModifyStore {
    std::optional<BottomSheetSelectorEntity> data;
};
struct ReceivePaymentEditModifyDate {
    QDateTime data;
};
struct ReceivePaymentEditModifyNumber {
    std::string data;
};
struct ReceivePaymentEditModifyPerson {
    std::optional<EmployeeEntity> data;
};
struct ReceivePaymentEditAddPayment {
    ReceivePaymentVo data;
};
struct ReceivePaymentEditModifyPayment {
    std::size_t index = 0;
    ReceivePaymentVo data;
};
struct ReceivePaymentEditDeletePayment {
    std::size_t index = 0;
};
struct ReceivePaymentEditModifyNotes {
    std::string data;
};
struct ReceivePaymentEditSave {
    bool submit = false;
};
struct ReceivePaymentEditSubmit {};
struct ReceivePaymentEditApprove {};
struct ReceivePaymentEditLoadExchangeRate {
    int64_t id = 0;
};
struct ReceivePaymentEditChangeRate {
    std::optional<ExChangeRateOperation> operation;
};

using ReceivePaymentEditEvent = std::variant<
    ReceivePaymentEditLoadData, ReceivePaymentEditBuildData, ReceivePaymentEditLoadAttachFileRequired,
    ReceivePaymentEditLoadNumber, ReceivePaymentEditChangePayeeType, ReceivePaymentEditModifyCustomer,
    ReceivePaymentEditModifyCurrency, ReceivePaymentEditModifyStore, ReceivePaymentEditModifyDate,
    ReceivePaymentEditModifyNumber, ReceivePaymentEditModifyPerson, ReceivePaymentEditAddPayment,
    ReceivePaymentEditModifyPayment, ReceivePaymentEditDeletePayment, ReceivePaymentEditModifyNotes,
    ReceivePaymentEditSave, ReceivePaymentEditSubmit, ReceivePaymentEditApprove,
    ReceivePaymentEditLoadExchangeRate, ReceivePaymentEditChangeRate>;

}  // namespace erp_module
