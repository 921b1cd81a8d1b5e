/*
 * Defines the messages the page and the bloc itself send to the invoice editor, gathered in one
 * variant. Most carry a new value for the aggregate; the rate and price events form a chain in
 * which keepPrice is handed on from step to step until the refresh uses it.
 */
#pragma once

#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/invoice/vo/invoice_aggregate.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// The events of the invoice editor, one type per action.
struct InvoiceEditInitial {};
struct InvoiceEditCustomerChanged {
    CustomerEntity customer;
};
// With keepPrice false, the lines may be priced again once the rate for this currency is known.
struct InvoiceEditDidSelectCurrency {
    CurrencyEntity currency;
    bool keepPrice = false;
};
// Added by the bloc after a currency change; the id is 0 when the new customer has no currency.
struct InvoiceEditLoadExchangeRate {
    int64_t currencyId = 0;
    bool keepPrice = false;
};
// A typed text, into the invoice's field it names.
struct InvoiceEditFieldChanged {
    // Names a text member of the aggregate, for example &InvoiceAggregate::invoiceNo; an event
    // with null is ignored.
    std::string InvoiceAggregate::*field = nullptr;
    std::string text;
};
struct InvoiceEditInvoiceDateChanged {
    QDateTime date;
};
struct InvoiceEditSalespersonChanged {
    EmployeeEntity salesperson;
};
struct InvoiceEditPaymentTermsChanged {
    PaybackPeriodEntity terms;
};
// "Save", once every attachment is uploaded.
struct InvoiceEditSave {
    std::vector<core_module::PavuImageEntity> files;
};
// Replaces the rate operation as a whole and is followed by a price refresh.
struct InvoiceEditUpdateRate {
    ExChangeRateOperation operation;
    bool keepPrice = false;
};
struct InvoiceEditRefreshPrice {
    bool keepPrice = false;
};
struct InvoiceEditRemoveSkuItem {
    SkuItem skuItem;
};
// The index counts from 0 in the current line list, and one past its end is ignored.
struct InvoiceEditModifySkuItem {
    std::size_t index = 0;
    SkuItem skuItem;
};
struct InvoiceEditModifyEtimsPayment {
    EtimsPaymentEntity etimsPayment;
};
struct InvoiceEditLoadEtimsStatus {};
struct InvoiceEditModifyIncludeTax {
    bool flag = false;
};
// A rate the user typed: prices are always kept.
struct InvoiceEditUpdateCurrencyAmount {
    ExChangeRateOperation operation;
    bool keepPrice = true;
};
// The amount travels as text and is interpreted by the aggregate.
struct InvoiceEditModifyAdjustment {
    std::string value;
};

using InvoiceEditEvent =
    std::variant<InvoiceEditInitial, InvoiceEditCustomerChanged, InvoiceEditDidSelectCurrency,
                 InvoiceEditLoadExchangeRate, InvoiceEditFieldChanged, InvoiceEditInvoiceDateChanged,
                 InvoiceEditSalespersonChanged, InvoiceEditPaymentTermsChanged, InvoiceEditSave,
                 InvoiceEditUpdateRate, InvoiceEditRefreshPrice, InvoiceEditRemoveSkuItem,
                 InvoiceEditModifySkuItem, InvoiceEditModifyEtimsPayment, InvoiceEditLoadEtimsStatus,
                 InvoiceEditModifyIncludeTax, InvoiceEditUpdateCurrencyAmount, InvoiceEditModifyAdjustment>;

}  // namespace erp_module
