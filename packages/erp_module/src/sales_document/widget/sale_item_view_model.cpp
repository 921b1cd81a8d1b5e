#include "erp_module/src/sales_document/widget/sale_item_view_model.h"

#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/sale_record_entity.h"

namespace erp_module {

namespace {

// Delivery records carry no "ment": their approval is their shipment.
std::optional<int64_t> saleItemShippingState(const SaleRecordEntity& record) {
    if (record.ment) return record.ment;
    if (!record.examine) return std::nullopt;
    return *record.examine ? kSaleProgressComplete : kSaleProgressNone;
}

}  // namespace

SaleItemViewModel SaleItemViewModel::fromSaleRecord(const SaleRecordEntity& record) {
    SaleItemViewModel model;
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

QString SaleItemViewModel::moneyText() const {
    std::optional<QString> symbol;
    if (currencySymbol && !currencySymbol->empty()) symbol = QString::fromStdString(*currencySymbol);
    return core_module::formatCurrency(std::string_view(amountText), {.currencySymbol = symbol});
}

}  // namespace erp_module
