#include "pos_module/src/ui/cell/order_status_label.h"

#include "core_base/generated/l10n/l10n.h"

namespace pos_module {

QString orderStatusLabel(std::optional<int64_t> status) {
    const auto s = core_module::S::current();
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
