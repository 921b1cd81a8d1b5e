/*
 * Flattens a sale record or a delivery record into the plain values the cells show. Both public
 * overloads go through one template, so a field read there must exist under the same name in both
 * record types.
 */
#include "erp_module/src/sales_document/widget/sale_item_view_model.h"

#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/text/erp_list_card_text.h"

namespace erp_module {

namespace {

// Delivery records carry no "ment": their approval is their shipment.
template <class Header>
std::optional<int64_t> saleItemShippingState(const Header& record) {
    // A ment that is set wins over examine. Without it, examine true gives 2, false gives 0, and
    // an absent examine gives no state and so no shipping tag; partial never comes from examine.
    if (record.ment) return record.ment;
    if (!record.examine) return std::nullopt;
    return *record.examine ? kSaleProgressComplete : kSaleProgressNone;
}

// Both headers hold these fields from one list.
template <class Header>
SaleItemViewModel saleItemOfHeader(const Header& record) {
    SaleItemViewModel model;
    // Without customer data, or with data that has no name, the customer name is empty.
    if (record.customerData) model.customerName = record.customerData->name.value_or("");
    model.documentNumber = record.number.value_or("");
    model.dateText = record.timeStr.value_or("");
    model.amountText = data_module::numberText(record.actual);
    if (record.currencyDTO) model.currencySymbol = record.currencyDTO->currencySymbol;
    model.saleStatus = record.status();
    model.shippingState = saleItemShippingState(record);
    model.invoiceState = record.invoice;
    model.paymentState = record.nucleus;
    model.customerId = record.customerId;
    return model;
}

}  // namespace

SaleItemViewModel SaleItemViewModel::fromSaleRecord(const SaleRecordEntity& record) {
    return saleItemOfHeader(record);
}

SaleItemViewModel SaleItemViewModel::fromSaleRecord(const DeliveryInfoForm& record) {
    return saleItemOfHeader(record);
}

QString SaleItemViewModel::moneyText() const {
    return erpListCardMoney(currencySymbol, amountText);
}

}  // namespace erp_module
