/*
 * Turns priced sale lines, attachments, custom fields, dates and decimal texts into the JSON
 * pieces of a sales document's save body. saleDocumentGoodsLines drives the line part: it prices a
 * line, writes the shared keys, lets the caller add its own, logs the result and appends it. A
 * pricing failure travels back as a Left in place of the list. The other builders stand alone and
 * keep no state between calls.
 */
#include "erp_module/src/infrastructure/vo/sale_document_goods_line.h"

#include "core_module/src/base/app_log.h"
#include "core_module/src/helper/app_date_format.h"
#include "core_module/src/helper/decimal.h"
#include "erp_module/src/domain/generated/base/erp_json_encoder.h"
#include "erp_module/src/domain/service/erp_sale_tax_calculator.h"
#include "erp_module/src/domain/value_object/erp_sale_document_line_finance.h"
#include "erp_module/src/domain/value_object/sku_item.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {
// Both branches of the conditional need one type, so the null is wrapped in Json as well. An
// absent value thus still writes its key, with null.
template <class T>
zq_json_kit::Json goodsLineOrNull(const std::optional<T>& value) {
    return value ? zq_json_kit::Json(*value) : zq_json_kit::Json(nullptr);
}
}  // namespace

// Nothing is checked here: the caller must pass only a body whose lines all priced.
SaleDocumentBody::SaleDocumentBody(zq_json_kit::Json json) : value_(std::move(json)) {}

zq_json_kit::Json saleDocumentGoodsLineJson(const SkuItem& line, const core_module::QuantityElement& quantity,
                                            const ErpSaleDocumentLineFinance& finance) {
    zq_json_kit::Json info = zq_json_kit::Json::object();
    info["goodsId"] = line.goodsId;
    info["goodSpecificsInfoId"] = line.skuId;
    info["multiUnitInfoId"] = line.unitId;
    info["warehouseId"] = line.warehouseId;
    info["price"] = finance.unitPriceExcludingTax;
    info["priceIncludingTax"] = finance.unitPriceIncludingTax;
    // The count comes from the quantity argument, not from line.quantity, so a caller can write
    // another quantity than the line holds. The finance must have been calculated for that same
    // quantity, or the totals won't match it.
    info["nums"] = quantity.toJson();
    info["discount"] = finance.discountRate;
    info["discountAmount"] = finance.discountAmount;
    info["total"] = finance.totalExcludingTax;
    info["goodTaxRate"] = finance.taxRate;
    info["goodTaxTypeId"] = goodsLineOrNull(finance.taxTypeId);
    info["taxSelectionType"] = goodsLineOrNull(finance.selectionType);
    info["taxSelectionId"] = goodsLineOrNull(finance.selectionId);
    info["goodTaxAmount"] = finance.taxAmount;
    // Despite the similar key, this is the line's total with tax; "priceIncludingTax" above is the
    // price of one unit.
    info["priceTaxIncluded"] = finance.totalIncludingTax;
    info["data"] = line.note;
    return info;
}

data_module::PricingResult<zq_json_kit::Json> saleDocumentGoodsLines(bool includeTax,
                                                                     const std::vector<SkuItem>& lines,
                                                                     const SaleDocumentLineKeys& ownKeys) {
    zq_json_kit::Json list = zq_json_kit::Json::array();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SkuItem& line = lines[i];
        auto finance = ErpSaleTaxCalculator::calculateLine(includeTax, line, line.quantity);
        // Returning here drops the lines built so far, so a caller gets the full list or the
        // failure, not a part. With no lines the loop is skipped and the result is an empty array.
        if (finance.isLeft()) return core_module::Left{finance.left()};
        zq_json_kit::Json info = saleDocumentGoodsLineJson(line, line.quantity, finance.right());
        // The caller's keys go in before the log and the append, so both show the finished line.
        // An empty function adds nothing.
        if (ownKeys) ownKeys(info, i);
        core_module::app_log::debug(QStringLiteral("info.toJson();:") +
                                    QString::fromStdString(erpJsonEncode(info)));
        // The move empties info, so it has to follow the log.
        list.push_back(std::move(info));
    }
    return core_module::Right{std::move(list)};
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

// A std::map iterates in key order, so fields entered as "b", "a" are written "a", "b".
zq_json_kit::Json saleDocumentUserFieldsJson(
    const std::map<std::string, std::optional<std::string>>& fields) {
    zq_json_kit::Json list = zq_json_kit::Json::array();
    for (const auto& [key, value] : fields) {
        zq_json_kit::Json entry = zq_json_kit::Json::object();
        entry["key"] = key;
        entry["value"] = goodsLineOrNull(value);
        list.push_back(std::move(entry));
    }
    return list;
}

std::string saleDocumentDateText(const QDateTime& dateTime) {
    return core_module::formatAs(dateTime, core_module::AppDateFormat::format6).toStdString();
}

// The entry is parsed and written anew, so the result is the decimal's own text and not the
// characters typed.
std::string saleDocumentDecimalOrZero(const std::string& text) {
    return core_module::decimalText(core_module::parseDecimalOrZero(text));
}

}  // namespace erp_module
