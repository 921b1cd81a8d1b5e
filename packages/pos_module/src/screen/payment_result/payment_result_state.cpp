#include "pos_module/src/screen/payment_result/payment_result_state.h"

#include "pos_module/src/screen/state_fields_text.h"

namespace pos_module {

QString PaymentResultState::toString() const {
    return stateFieldsText(*this);
}

}  // namespace pos_module
