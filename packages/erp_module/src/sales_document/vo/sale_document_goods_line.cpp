/*
 * Prices goods lines and writes them, with attachments and custom fields, as JSON for a save body.
 * saleDocumentGoodsLines runs saleDocumentGoodsLine on one line after another; that function picks
 * the quantity, has ErpSaleTaxCalculator work out the finance, writes the shared keys and then
 * lets the caller's callback add its own. A pricing failure travels back up as a Left in place of
 * the JSON. The relation and invoice key functions have the callback's signature, so they can
 * serve as one or be called from one.
 */
#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/helper/calculator_core.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/pricing/erp_sale_tax_calculator.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_document/vo/sale_document_or_null.h"
#include "erp_module/src/tax/erp_sale_document_line_finance.h"

#include <nlohmann/json.hpp>

namespace erp_module {

// The JSON is taken as given, so the rule that its lines all priced rests on the caller.
SaleDocumentBody::SaleDocumentBody(zq_json_kit::Json json) : value_(std::move(json)) {}

// The finance must have been calculated from this same quantity, which may differ from
// line.quantity; otherwise "nums" and the totals would disagree.
zq_json_kit::Json saleDocumentGoodsLineJson(const SkuItem& line, const core_module::QuantityElement& quantity,
                                            const ErpSaleDocumentLineFinance& finance) {
    zq_json_kit::Json info = zq_json_kit::Json::object();
    info["goodsId"] = line.goodsId;
    info["goodSpecificsInfoId"] = line.skuId;
    info["multiUnitInfoId"] = line.unitId;
    info["warehouseId"] = line.warehouseId;
    info["price"] = finance.unitPriceExcludingTax;
    info["priceIncludingTax"] = finance.unitPriceIncludingTax;
    info["nums"] = quantity.toJson();
    info["discount"] = finance.discountRate;
    info["discountAmount"] = finance.discountAmount;
    info["total"] = finance.totalExcludingTax;
    info["goodTaxRate"] = finance.taxRate;
    // Absent tax ids and selection are written as null, so the keys are present on every line.
    info["goodTaxTypeId"] = saleDocumentOrNull(finance.taxTypeId);
    info["taxSelectionType"] = saleDocumentOrNull(finance.selectionType);
    info["taxSelectionId"] = saleDocumentOrNull(finance.selectionId);
    info["goodTaxAmount"] = finance.taxAmount;
    // at the currency's places: a price of 10.5 with its tax taken out and put back reads 10.499999999
    info["priceTaxIncluded"] = core_module::roundDecimalText(finance.totalIncludingTax);
    info["data"] = line.note;
    return info;
}

data_module::PricingResult<zq_json_kit::Json> saleDocumentGoodsLine(bool includeTax, const SkuItem& line,
                                                                    const SaleDocumentLineKeys& ownKeys,
                                                                    SaleDocumentLineQuantity quantityOf) {
    // One quantity serves both the pricing and the "nums" key.
    const core_module::QuantityElement quantity = quantityOf ? quantityOf(line) : line.quantity;
    auto finance = ErpSaleTaxCalculator::calculateLine(includeTax, line, quantity);
    // A failed line returns before the callback runs and before anything is logged.
    if (finance.isLeft()) return core_module::Left{finance.left()};
    zq_json_kit::Json info = saleDocumentGoodsLineJson(line, quantity, finance.right());
    // Running after the shared keys, the callback can also replace one of them by assigning the
    // same key.
    if (ownKeys) ownKeys(info, line);
    // Logged after the callback, so the text shows the line as it is returned.
    core_module::app_log::debug(QStringLiteral("info.toJson();:") +
                                QString::fromStdString(erpJsonEncode(info)));
    return core_module::Right{std::move(info)};
}

data_module::PricingResult<zq_json_kit::Json> saleDocumentGoodsLines(bool includeTax,
                                                                     const std::vector<SkuItem>& lines,
                                                                     const SaleDocumentLineKeys& ownKeys,
                                                                     SaleDocumentLineQuantity quantityOf) {
    // With no lines the result is a successful empty array, not a failure.
    zq_json_kit::Json list = zq_json_kit::Json::array();
    for (const SkuItem& line : lines) {
        auto info = saleDocumentGoodsLine(includeTax, line, ownKeys, quantityOf);
        // Lines already built are dropped: if the second of three fails, the first is discarded
        // and the third is never priced.
        if (info.isLeft()) return core_module::Left{info.left()};
        list.push_back(std::move(info.right()));
    }
    return core_module::Right{std::move(list)};
}

void saleDocumentRelationKeys(zq_json_kit::Json& info, const SkuItem& line) {
    info["relation"] = line.relation ? erpWireJson(line.relation->toJson()) : zq_json_kit::Json(nullptr);
    // A caller that needs another discount type has to assign it after this call, or this 1
    // overwrites it.
    info["discountType"] = 1;
}

void saleDocumentInvoiceKeys(zq_json_kit::Json& info, const SkuItem& line) {
    info["invoiceAmount"] = saleDocumentOrNull(line.invoiceAmount);
    info["invoiceRate"] = saleDocumentOrNull(line.invoiceRate);
}

zq_json_kit::Json saleDocumentFilesJson(const std::vector<SaleDocumentAttachment>& files) {
    zq_json_kit::Json list = zq_json_kit::Json::array();
    for (const auto& file : files) {
        zq_json_kit::Json entry = zq_json_kit::Json::object();
        entry["name"] = file.name;
        entry["url"] = file.url;
        list.push_back(std::move(entry));
    }
    return list;
}

zq_json_kit::Json saleDocumentUserFieldsJson(const SaleDocumentUserFields& fields) {
    zq_json_kit::Json list = zq_json_kit::Json::array();
    // A list of pairs, not one object, keeps the order and any repeated key. A field "color"
    // without a text becomes an entry with key "color" and value null.
    for (const auto& [key, value] : fields) {
        zq_json_kit::Json entry = zq_json_kit::Json::object();
        entry["key"] = key;
        entry["value"] = saleDocumentOrNull(value);
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace erp_module
