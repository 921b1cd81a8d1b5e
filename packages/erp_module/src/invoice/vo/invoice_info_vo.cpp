/*
 * Collects the values of a sales invoice and turns them into the body to save. takeOver() and
 * setPaybackPeriod() only fill fields, so they must run before toJson(), which reads the fields as
 * they are at that moment.
 */
#include "erp_module/src/invoice/vo/invoice_info_vo.h"

#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/sales_document/vo/sale_document_form.h"
#include "erp_module/src/sales_document/vo/sale_document_or_null.h"
#include "erp_module/src/text/erp_request_date_text.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
using InvoiceVoJson = zq_json_kit::Json;

// One conversion for the differing field types, so that an absent stored value takes the same form
// in each of them.
template <class T>
zq_json_kit::JsonValue invoiceVoValue(const std::optional<T>& value) {
    return saleDocumentOrNull(value);
}
}  // namespace

void InvoiceInfoVo::takeOver(const InvoiceInfoFormEntity& stored) {
    id = stored.id;
    companyId = invoiceVoValue(stored.companyId);
    nucleus = invoiceVoValue(stored.nucleus);
    orderStatus = invoiceVoValue(stored.orderStatus);
    userId = invoiceVoValue(stored.userId);
    uat = invoiceVoValue(stored.uat);
    amount = invoiceVoValue(stored.amount);
    examine = invoiceVoValue(stored.examine);
    quickReceiveOrder = invoiceVoValue(stored.quickReceiveOrder);
}

void InvoiceInfoVo::setPaybackPeriod(const std::optional<PaybackPeriodEntity>& period) {
    // All three fields are written on each call, so passing no period also clears the terms set
    // before.
    paybackPeriodId = period ? period->id : std::nullopt;
    paybackDays = period ? period->daysNumber : std::nullopt;
    paybackPeriodName = period ? period->name : std::nullopt;
}

data_module::PricingResult<SaleDocumentBody> InvoiceInfoVo::toJson() const {
    // The lines go first: a refused line ends the call before the form is built. The callback adds
    // the relation and invoice keys to a line's JSON.
    auto info = saleDocumentGoodsLines(goodPriceInTax, lines, [](InvoiceVoJson& json, const SkuItem& line) {
        saleDocumentRelationKeys(json, line);
        saleDocumentInvoiceKeys(json, line);
    });
    if (info.isLeft()) return core_module::Left{info.left()};

    // the due day's last millisecond; the text keeps the second
    InvoiceVoJson form =
        saleDocumentForm(*this, [](const QDate& day) -> InvoiceVoJson { return erpDayEndText(day); });

    InvoiceVoJson body = InvoiceVoJson::object();
    body["form"] = std::move(form);
    body["info"] = std::move(info.right());
    return core_module::Right{SaleDocumentBody(std::move(body))};
}

}  // namespace erp_module
