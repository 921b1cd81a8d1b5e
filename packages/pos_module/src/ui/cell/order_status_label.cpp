/*
 * Turns an order's status code into localized text.
 */
#include "pos_module/src/ui/cell/order_status_label.h"

#include "pos_module/generated/l10n/pos_texts.h"

namespace pos_module {

QString orderStatusLabel(std::optional<int64_t> status) {
    const auto s = pos_module::PosTexts::current();
    // A missing status becomes 0, which has no case and so takes the default.
    switch (status.value_or(0)) {
        case 1:
            return s.uncompleted();
        case 2:
            return s.completed();
        case 3:
            return s.canceled();
        default:
            return QStringLiteral("--");
    }
}

}  // namespace pos_module
