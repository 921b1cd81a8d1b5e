/*
 * Shows the message as a toast after converting its UTF-8 text to a QString.
 */
#include "pos_module/src/screen/search_order_list_cubit.h"

#include "core_module/src/ui/component/toast.h"

#include <QString>

namespace pos_module {

void searchOrderToast(const std::string& message) {
    core_module::showToast(QString::fromStdString(message));
}

}  // namespace pos_module
