#pragma once

#include "core_module/src/ui/component/toast.h"

#include <QString>

namespace pos_module {

// Whether a stock request failed; the server's message of a failure is shown as a toast.
template <class Answer>
bool stockRequestFailed(const Answer& answer) {
    if (!answer.isLeft()) return false;
    core_module::showToast(QString::fromStdString(answer.left().message));
    return true;
}

}  // namespace pos_module
