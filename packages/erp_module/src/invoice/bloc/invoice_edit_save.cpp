/*
 * Translates between the server's invoice form and the editor's aggregate. On loading, the helpers
 * derive the rate, the currency and the lines from the document; on saving, invoiceEditSaveVo
 * gathers the aggregate's values into the body to send. The saved rate and its magnification are
 * kept beside the derived rate.
 */
#include "erp_module/src/invoice/bloc/invoice_edit_save.h"

#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/invoice/vo/invoice_aggregate.h"
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr int kInvoiceEditSavePlaces = 9;

// With tax included, a subtotal of 116 and a tax of 16 give 100. With prices before tax, the
// subtotal already is the net amount and is returned unrounded.
std::string invoiceEditAmountBeforeTax(const InvoiceAggregate& invoice) {
    if (!invoice.includeTaxGoods()) return invoice.subTotalAmount();
    const core_module::Decimal net = core_module::parseDecimalOrZero(invoice.subTotalAmount()) -
                                     core_module::parseDecimalOrZero(invoice.totalTax());
    return core_module::roundedDecimalText(net, kInvoiceEditSavePlaces);
}

}  // namespace

InvoiceInfoVo invoiceEditSaveVo(const InvoiceAggregate& invoice,
                                const std::vector<core_module::PavuImageEntity>& files,
                                const InvoiceEditSaveInput& input) {
    InvoiceInfoVo vo;
    // Must come first: the form's values are the base, and the assignments below put the edited
    // ones over them.
    if (input.form) vo.takeOver(*input.form);
    vo.id = input.id;
    vo.setPaybackPeriod(invoice.paymentTerms);
    if (const auto due = invoice.dueDate()) vo.dueDay = due->date();
    vo.goodPriceInTax = invoice.includeTaxGoods();
    if (invoice.customer() && invoice.customer()->id)
        vo.customerId = zq_json_kit::Json(*invoice.customer()->id);
    vo.time = invoice.invoiceDate();
    vo.number = invoice.invoiceNo;
    const SalesOrdersRateMembers rate = salesOrdersRateMembers(invoice.rateOperation, input.multiCurrency);
    vo.exchangeDate = rate.exchangeDate;
    vo.magnifyNum = rate.magnifyNum;
    vo.exchangeRate = rate.exchangeRate;
    vo.discount = invoice.adjustment();
    // Written only when someone is chosen; otherwise the body keeps what it had before this line.
    if (invoice.salesperson()) vo.peopleId = zq_json_kit::Json(invoice.salesperson()->id);
    vo.data = invoice.note;
    vo.total = invoiceEditAmountBeforeTax(invoice);
    vo.actual = invoice.totalAmount();
    vo.totalNum = invoice.totalQuantity();
    vo.totalTat = invoice.totalTax();
    if (invoice.currency) {
        vo.foreignCurrencyId = invoice.currency->id;
        vo.foreignCurrencyCode = invoice.currency->currencyCode;
    }
    for (const auto& file : files)
        vo.file.push_back({.name = salesOrdersAttachmentName(file.path), .url = file.url.toStdString()});
    if (invoice.etimsPayment && invoice.etimsPayment->code)
        vo.etimsPayTypeCode = zq_json_kit::Json(*invoice.etimsPayment->code);
    vo.lines = invoice.skuList();
    return vo;
}

// The server stores the rate for a whole group of units, while the editor works with one unit: a
// saved rate of 12.5 with magnification 100 becomes 0.125. Missing values count as 1, and an
// unreadable rate as 0.
ExChangeRateCustomOperation invoiceEditRateOperation(const InvoiceInfoFormEntity& form) {
    const std::string rate = form.exchangeRate.value_or("1");
    const int64_t magnification = form.magnifyNum.value_or(1);
    const core_module::Decimal saved = core_module::parseDecimalOrZero(rate);
    ExChangeRateCustomOperation operation;
    operation.rate = core_module::decimalText(
        core_module::divideDecimal(saved, core_module::parseDecimalOrZero(std::to_string(magnification))));
    operation.magnification = magnification;
    operation.date = form.exchangeDate.value_or(std::string());
    operation.savedExchangeRate = core_module::decimalText(saved);
    operation.savedMagnifyNum = magnification;
    return operation;
}

std::optional<CurrencyEntity> invoiceEditDocumentCurrency(const std::optional<CustomerEntity>& customer,
                                                          const InvoiceInfoFormEntity& form) {
    // The document's own currency wins over the customer's, but only if both id and code are
    // present; a missing symbol becomes an empty text.
    if (form.foreignCurrencyCode && form.foreignCurrencyId) {
        CurrencyEntity currency;
        currency.id = *form.foreignCurrencyId;
        currency.currencyCode = *form.foreignCurrencyCode;
        currency.currencySymbol = form.foreignCurrencySymbol.value_or(std::string());
        return currency;
    }
    if (customer && customer->currencyDTO) return *customer->currencyDTO;
    return std::nullopt;
}

// The flag must match the aggregate's tax mode, since it decides how each line's price is read. A
// document without lines gives an empty list.
std::vector<SkuItem> invoiceEditLines(const InvoiceInfoEntity& document, bool includeTax) {
    std::vector<SkuItem> lines;
    if (!document.info) return lines;
    for (const auto& line : *document.info) lines.push_back(line.toSkuItem(includeTax));
    return lines;
}

}  // namespace erp_module
