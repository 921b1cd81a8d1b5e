#pragma once

// What the save bodies of the ERP sales documents share: the goods-line keys every line starts
// with, the line finance that stops a save when a line's tax selection is incomplete, a built
// body, attachments, custom fields and the body's date texts.

#include "core_module/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "zq_json_kit/src/json_value.h"

#include <QDateTime>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

struct ErpSaleDocumentLineFinance;
struct SkuItem;

// A save body whose lines all priced: only such a body goes to the server.
class SaleDocumentBody {
public:
    explicit SaleDocumentBody(zq_json_kit::Json json);
    const zq_json_kit::Json& json() const { return value_.json(); }

private:
    zq_json_kit::JsonValue value_;
};

// One attachment of a document: written "name", then "url".
struct SaleDocumentAttachment {
    std::string name;
    std::string url;
};

// The keys "goodsId" to "data" of a goods line: ids, finance and the line's note.
zq_json_kit::Json saleDocumentGoodsLineJson(const SkuItem& line, const core_module::QuantityElement& quantity,
                                            const ErpSaleDocumentLineFinance& finance);

// Adds a body's own keys after the shared ones; index is the line's position.
using SaleDocumentLineKeys = std::function<void(zq_json_kit::Json& info, std::size_t index)>;

// Every line's JSON, each priced with the document's tax flag and its own quantity and logged at
// debug level as "info.toJson();:" followed by its JSON. The first line that does not price (an
// incomplete tax selection) fails the whole list.
data_module::PricingResult<zq_json_kit::Json> saleDocumentGoodsLines(
    bool includeTax, const std::vector<SkuItem>& lines, const SaleDocumentLineKeys& ownKeys = {});

zq_json_kit::Json saleDocumentFilesJson(const std::vector<SaleDocumentAttachment>& files);
// One object per key: "key", then "value" (null without a text).
zq_json_kit::Json saleDocumentUserFieldsJson(const std::map<std::string, std::optional<std::string>>& fields);

// "yyyy-MM-dd HH:mm:ss" in the English locale.
std::string saleDocumentDateText(const QDateTime& dateTime);
// The text of a decimal entry; "0" when it is empty or no number.
std::string saleDocumentDecimalOrZero(const std::string& text);

}  // namespace erp_module
