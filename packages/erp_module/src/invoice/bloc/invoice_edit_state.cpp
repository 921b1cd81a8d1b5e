/*
 * Words an editor state as one line of text: the shared stateText goes through the fields, and the
 * callbacks here spell out the load status, the dates and the two kinds of line record, which show
 * only their type name and none of their values.
 */
#include "erp_module/src/invoice/bloc/invoice_edit_state.h"

#include "erp_module/src/entity/invoice_info_entity.h"

#include "core_base/src/bloc/state_text.h"

namespace erp_module {

QString InvoiceEditState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](core_module::DataLoadingStatus status) {
                return core_module::dataLoadingStatusName(status,
                                                          core_module::DataLoadingStatusName::withType);
            },
            [](const QDateTime& date) { return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); },
            [](const SkuItem&) { return QStringLiteral("Instance of 'SkuItem'"); },
            [](const SalesOrdersStaticObject&) {
                return QStringLiteral("Instance of 'SalesOrdersStaticObject'");
            },
        });
}

}  // namespace erp_module
