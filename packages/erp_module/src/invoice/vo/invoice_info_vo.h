#pragma once

// The save body of a sales invoice ("/business/fnSaleOrderInvoice/save"): "form" and "info", no
// cost lines and no shipping address.

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct InvoiceInfoFormEntity;

struct InvoiceInfoVo {
    std::optional<int64_t> id;  // the invoice being edited
    std::optional<PaybackPeriodEntity> paybackPeriod;
    std::optional<QDateTime> dueDate;  // sent as the end of its day
    bool goodPriceInTax = false;
    zq_json_kit::JsonValue customerId;
    std::optional<QDateTime> time;  // the invoice date and time
    std::string number;
    // The rate values go only when the company uses several currencies.
    std::optional<std::string> exchangeDate;
    std::optional<int64_t> magnifyNum;
    std::optional<std::string> exchangeRate;
    std::string discount = "0";
    zq_json_kit::JsonValue peopleId;
    std::string data;  // the remark
    std::string total = "0";
    std::string actual = "0";
    core_module::QuantityElement totalNum;
    std::string totalTat = "0";
    std::optional<int64_t> foreignCurrencyId;
    std::optional<std::string> foreignCurrencyCode;
    std::vector<SaleDocumentAttachment> file;
    // Taken over from the edited invoice (takeOver); null for a new one.
    zq_json_kit::JsonValue companyId;
    zq_json_kit::JsonValue nucleus;
    zq_json_kit::JsonValue orderStatus;
    zq_json_kit::JsonValue userId;
    zq_json_kit::JsonValue uat;
    zq_json_kit::JsonValue amount;
    zq_json_kit::JsonValue examine;
    zq_json_kit::JsonValue quickReceiveOrder;
    zq_json_kit::JsonValue etimsPayTypeCode;
    std::vector<SkuItem> lines;  // with their relation, invoiceAmount and invoiceRate

    // The id and the server's own values of the invoice being edited.
    void takeOver(const InvoiceInfoFormEntity& stored);

    // A line whose tax selection is incomplete fails the body.
    data_module::PricingResult<SaleDocumentBody> toJson() const;
};

}  // namespace erp_module
