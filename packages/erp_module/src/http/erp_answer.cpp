/*
 * Turns a server message from UTF-8 into a QString and shows it as a toast.
 */
#include "erp_module/src/http/erp_answer.h"

#include "core_module/src/ui/component/toast.h"

#include <QString>

namespace erp_module {

void showErpMessage(const std::string& message) {
    core_module::showToast(QString::fromStdString(message));
}

}  // namespace erp_module
