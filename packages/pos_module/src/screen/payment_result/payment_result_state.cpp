/*
 * Turns the state into text through the shared stateText() helper.
 */
#include "pos_module/src/screen/payment_result/payment_result_state.h"

#include "core_base/src/bloc/state_text.h"

namespace pos_module {

QString PaymentResultState::toString() const {
    return core_module::stateText(*this);
}

}  // namespace pos_module
