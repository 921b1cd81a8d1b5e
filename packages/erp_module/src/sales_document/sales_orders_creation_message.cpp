/*
 * Turns the reason a sales document cannot be saved into the localized text to show, by visiting
 * the exception variant. Most reasons have a fixed text; a date out of range names its field, and
 * a refused goods line gets its text from its refusal.
 */
#include "erp_module/src/sales_document/sales_orders_creation_message.h"

#include "core_base/src/helper/string_ext.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <variant>

namespace erp_module {

QString salesOrdersCreationMessage(const SalesOrdersCreationException& exception) {
    const erp_module::ErpTexts s;
    // One overload per reason, all returning QString as std::visit requires. The texts are held by
    // reference, so they have to outlive the visit.
    struct Message {
        const erp_module::ErpTexts& s;
        QString operator()(const CustomerNoneException&) const { return s.please_select_customer(); }
        QString operator()(const WarehouseNoneException&) const { return s.please_select_warehouse(); }
        QString operator()(const StartDateNoneException&) const { return s.please_select_start_date(); }
        QString operator()(const OrderNoNoneException&) const { return s.please_enter_order_no(); }
        QString operator()(const GoodsListEmptyException&) const { return s.please_select_items(); }
        QString operator()(const DateOutOfRangeException& e) const {
            // Delivery and due dates have their own names; any other field is called by the
            // general date text.
            const QString field = e.field == DocumentDateField::delivery ? s.expected_shipment_date()
                                  : e.field == DocumentDateField::due    ? s.due_date()
                                                                         : s.date();
            return core_module::StringExt::format(s.tip_date_out_of_range(), field);
        }
        QString operator()(const GoodsLineRefusedException& e) const {
            return documentLineRefusalText(e.refusal);
        }
    };
    return std::visit(Message{s}, exception);
}

}  // namespace erp_module
