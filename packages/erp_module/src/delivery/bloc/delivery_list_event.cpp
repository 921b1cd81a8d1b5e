/*
 * Prints a refresh event as text; multi-argument arg fills both places in one pass, so a keyword
 * containing "%2" is left intact.
 */
#include "erp_module/src/delivery/bloc/delivery_list_event.h"

#include "erp_module/src/delivery/bloc/delivery_list_filter_snapshot.h"

namespace erp_module {

QString DeliveryListRefresh::toString() const {
    return QStringLiteral("DeliveryListEvent.refresh(searchContent: %1, filters: %2)")
        .arg(delivery_list_text::of(searchContent), filters ? filters->toString() : QStringLiteral("null"));
}

}  // namespace erp_module
