#pragma once

// The save body of a sales invoice ("/business/fnSaleOrderInvoice/save"): "form" and "info", no
// cost lines and no shipping address.

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "zq_json_kit/src/json_value.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct InvoiceInfoFormEntity;

struct InvoiceInfoVo {
    PAVU_SALE_DOCUMENT_BODY(InvoiceInfoVo);
    // The form's keys, in the order sent.
    PAVU_FIELD(std::optional<int64_t>, id);  // the invoice being edited
    // The payment terms (setPaybackPeriod) and the due day, sent as the end of that day.
    PAVU_FIELD_KEY(std::optional<int64_t>, paybackPeriodId, "accountPeriodId");
    PAVU_FIELD_KEY(std::optional<QDate>, dueDay, "accountPeriodTime");
    PAVU_FIELD_KEY(std::optional<int64_t>, paybackDays, "accountPeriodDay");
    PAVU_FIELD_KEY(std::optional<std::string>, paybackPeriodName, "accountPeriodName");
    PAVU_FIELD(bool, goodPriceInTax) = false;
    PAVU_FIELD(zq_json_kit::JsonValue, customerId);
    PAVU_FIELD(std::optional<QDateTime>, time);  // the invoice date and time
    PAVU_FIELD(std::string, number);
    // The rate values go only when the company uses several currencies.
    PAVU_FIELD(std::optional<std::string>, exchangeDate);
    PAVU_FIELD(std::optional<int64_t>, magnifyNum);
    PAVU_FIELD(std::optional<std::string>, exchangeRate);
    PAVU_FIELD(std::string, discount) = "0";
    PAVU_FIELD(zq_json_kit::JsonValue, peopleId);
    PAVU_FIELD(std::string, data);  // the remark
    PAVU_FIELD(std::string, total) = "0";
    PAVU_FIELD(std::string, actual) = "0";
    PAVU_FIELD(core_module::QuantityElement, totalNum);
    PAVU_FIELD(std::string, totalTat) = "0";
    PAVU_FIELD(std::optional<int64_t>, foreignCurrencyId);
    PAVU_FIELD(std::optional<std::string>, foreignCurrencyCode);
    // companyId and nucleus to quickReceiveOrder are taken over from the edited invoice (takeOver);
    // null for a new one.
    PAVU_FIELD(zq_json_kit::JsonValue, companyId);
    PAVU_FIELD(std::vector<SaleDocumentAttachment>, file);
    PAVU_FIELD(zq_json_kit::JsonValue, nucleus);
    PAVU_FIELD(zq_json_kit::JsonValue, orderStatus);
    PAVU_FIELD(zq_json_kit::JsonValue, userId);
    PAVU_FIELD(zq_json_kit::JsonValue, uat);
    PAVU_FIELD(zq_json_kit::JsonValue, amount);
    PAVU_FIELD(zq_json_kit::JsonValue, examine);
    PAVU_FIELD(zq_json_kit::JsonValue, quickReceiveOrder);
    PAVU_FIELD(zq_json_kit::JsonValue, etimsPayTypeCode);

    // Beside the form.
    std::vector<SkuItem> lines;  // with their relation, invoiceAmount and invoiceRate

    // The id and the server's own values of the invoice being edited.
    void takeOver(const InvoiceInfoFormEntity& stored);
    // The period's id, days and name; none sends them as null.
    void setPaybackPeriod(const std::optional<PaybackPeriodEntity>& period);

    // A line whose tax selection is incomplete fails the body.
    data_module::PricingResult<SaleDocumentBody> toJson() const;
};

}  // namespace erp_module
