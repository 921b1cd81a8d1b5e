/*
 * Defines the messages that drive the payment receipt editor, as plain structs that hold their
 * payload by value. They are joined in one variant, which ReceivePaymentEditBloc takes as its
 * event type and answers with one handler per alternative. A new action therefore needs a struct
 * here, an entry in the variant and a handler in the bloc.
 */
#pragma once

#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_state.h"
#include "erp_module/src/receipt/vo/receive_payment_info_vo.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace erp_module {

// Plain integers, not an enum: the compiler does not stop a payee type event from carrying some
// other number.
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
    // Empty means no customer, which differs from a default-constructed one; the store and person
    // events work the same way, while the currency event must carry a value.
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
// A typed text, into the state's field it names.
struct ReceivePaymentEditFieldChanged {
    // A pointer to member lets one event serve every std::string field of the state; members of
    // other types do not fit and need their own event. The sender must set it, since null names no
    // field.
    std::string ReceivePaymentEditState::*field = nullptr;
    std::string text;
};
struct ReceivePaymentEditModifyPerson {
    std::optional<EmployeeEntity> data;
};
struct ReceivePaymentEditAddPayment {
    ReceivePaymentVo data;
};
struct ReceivePaymentEditModifyPayment {
    // The default 0 is an ordinary index, not a "none" marker, so set it explicitly.
    std::size_t index = 0;
    ReceivePaymentVo data;
};
struct ReceivePaymentEditDeletePayment {
    std::size_t index = 0;
};
struct ReceivePaymentEditSave {
    // Save with this flag set is still a Save event and reaches onSave; ReceivePaymentEditSubmit
    // is a separate alternative that reaches onSubmit.
    bool submit = false;
};
struct ReceivePaymentEditSubmit {};
struct ReceivePaymentEditApprove {};
struct ReceivePaymentEditLoadExchangeRate {
    int64_t id = 0;
};
struct ReceivePaymentEditChangeRate {
    // Can be empty, so a handler must check it before reading the operation.
    std::optional<ExChangeRateOperation> operation;
};

using ReceivePaymentEditEvent =
    std::variant<ReceivePaymentEditLoadData, ReceivePaymentEditBuildData,
                 ReceivePaymentEditLoadAttachFileRequired, ReceivePaymentEditLoadNumber,
                 ReceivePaymentEditChangePayeeType, ReceivePaymentEditModifyCustomer,
                 ReceivePaymentEditModifyCurrency, ReceivePaymentEditModifyStore,
                 ReceivePaymentEditModifyDate, ReceivePaymentEditFieldChanged, ReceivePaymentEditModifyPerson,
                 ReceivePaymentEditAddPayment, ReceivePaymentEditModifyPayment,
                 ReceivePaymentEditDeletePayment, ReceivePaymentEditSave, ReceivePaymentEditSubmit,
                 ReceivePaymentEditApprove, ReceivePaymentEditLoadExchangeRate, ReceivePaymentEditChangeRate>;

}  // namespace erp_module
