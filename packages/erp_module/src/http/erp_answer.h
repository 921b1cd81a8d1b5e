#pragma once

// What a bloc does with an ERP answer once its request is back: it goes on only while it is open
// and the request succeeded; a failure's message is shown.

#include "core_base/src/bloc/base_bloc.h"

#include <string>

namespace erp_module {

// A server's message as a toast; nothing for an empty one.
void showErpMessage(const std::string& message);

template <class Answer>
bool erpGoesOnWith(const Answer& answer, const core_module::BlocAlive& alive) {
    if (!alive) return false;
    if (answer.isLeft()) showErpMessage(answer.left().message);
    return answer.isRight();
}

}  // namespace erp_module
