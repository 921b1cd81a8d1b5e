#include "erp_module/src/invoice/vo/invoice_info_vo.h"

#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/sales_document/vo/sale_document_or_null.h"
#include "erp_module/src/text/erp_request_date_text.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
using InvoiceVoJson = zq_json_kit::Json;

template <class T>
zq_json_kit::JsonValue invoiceVoValue(const std::optional<T>& value) {
    return saleDocumentOrNull(value);
}

// The last millisecond of the due day; the text keeps the second.
InvoiceVoJson invoiceVoDueText(const std::optional<QDateTime>& dueDate) {
    if (!dueDate) return nullptr;
    return erpDayEndText(dueDate->date());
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

data_module::PricingResult<SaleDocumentBody> InvoiceInfoVo::toJson() const {
    auto info = saleDocumentGoodsLines(goodPriceInTax, lines, [](InvoiceVoJson& json, const SkuItem& line) {
        saleDocumentRelationKeys(json, line);
        saleDocumentInvoiceKeys(json, line);
    });
    if (info.isLeft()) return core_module::Left{info.left()};

    const PaybackPeriodEntity noPeriod;
    const PaybackPeriodEntity& period = paybackPeriod ? *paybackPeriod : noPeriod;
    InvoiceVoJson form = InvoiceVoJson::object();
    form["id"] = saleDocumentOrNull(id);
    form["accountPeriodId"] = saleDocumentOrNull(period.id);
    form["accountPeriodTime"] = invoiceVoDueText(dueDate);
    form["accountPeriodDay"] = saleDocumentOrNull(period.daysNumber);
    form["accountPeriodName"] = saleDocumentOrNull(period.name);
    form["goodPriceInTax"] = goodPriceInTax;
    form["customerId"] = customerId.json();
    form["time"] = time ? InvoiceVoJson(erpRequestDateTimeText(*time)) : InvoiceVoJson(nullptr);
    form["number"] = number;
    form["exchangeDate"] = saleDocumentOrNull(exchangeDate);
    form["magnifyNum"] = saleDocumentOrNull(magnifyNum);
    form["exchangeRate"] = saleDocumentOrNull(exchangeRate);
    form["discount"] = discount;
    form["peopleId"] = peopleId.json();
    form["data"] = data;
    form["total"] = total;
    form["actual"] = actual;
    form["totalNum"] = totalNum.toJson();
    form["totalTat"] = totalTat;
    form["foreignCurrencyId"] = saleDocumentOrNull(foreignCurrencyId);
    form["foreignCurrencyCode"] = saleDocumentOrNull(foreignCurrencyCode);
    form["companyId"] = companyId.json();
    form["file"] = saleDocumentFilesJson(file);
    form["nucleus"] = nucleus.json();
    form["orderStatus"] = orderStatus.json();
    form["userId"] = userId.json();
    form["uat"] = uat.json();
    form["amount"] = amount.json();
    form["examine"] = examine.json();
    form["quickReceiveOrder"] = quickReceiveOrder.json();
    form["etimsPayTypeCode"] = etimsPayTypeCode.json();

    InvoiceVoJson body = InvoiceVoJson::object();
    body["form"] = std::move(form);
    body["info"] = std::move(info.right());
    return core_module::Right{SaleDocumentBody(std::move(body))};
}

}  // namespace erp_module
