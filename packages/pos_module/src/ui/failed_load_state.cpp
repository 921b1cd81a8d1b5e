/*
 * Reads the error's message as UTF-8 and shows it as a toast, leaving page state to the caller.
 */
#include "pos_module/src/ui/failed_load_state.h"

#include "core_module/src/ui/component/toast.h"
#include "zq_http_kit/src/api_error.h"

#include <QString>

namespace pos_module {

void toastLoadFailure(const zq_http_kit::APIError& error) {
    core_module::showToast(QString::fromStdString(error.message));
}

}  // namespace pos_module
