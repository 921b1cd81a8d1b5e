#pragma once

// What the save bodies of the ERP sales documents share: the goods-line keys every line starts
// with, the line finance that stops a save when a line's tax selection is incomplete, a built
// body, attachments, and custom fields.

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "zq_json_kit/src/json_field.h"
#include "zq_json_kit/src/json_value.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Opens a save body whose form keys are declared fields (sale_document_form.h writes them).
#define PAVU_SALE_DOCUMENT_BODY(Self) \
    using PavuSelf = Self;            \
    static constexpr int pavuFieldBase = __COUNTER__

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

// Adds a body's own keys after the shared ones.
using SaleDocumentLineKeys = std::function<void(zq_json_kit::Json& info, const SkuItem& line)>;
// The quantity a line is priced and sent with; without one, the line's own quantity.
using SaleDocumentLineQuantity = core_module::QuantityElement (*)(const SkuItem& line);

// One line's JSON, priced with the document's tax flag and its quantity and logged at debug level
// as "info.toJson();:" followed by its JSON. A line whose tax selection is incomplete fails.
data_module::PricingResult<zq_json_kit::Json> saleDocumentGoodsLine(
    bool includeTax, const SkuItem& line, const SaleDocumentLineKeys& ownKeys = {},
    SaleDocumentLineQuantity quantityOf = nullptr);

// Every line's JSON as saleDocumentGoodsLine makes it; the first line that does not price fails the
// whole list.
data_module::PricingResult<zq_json_kit::Json> saleDocumentGoodsLines(
    bool includeTax, const std::vector<SkuItem>& lines, const SaleDocumentLineKeys& ownKeys = {},
    SaleDocumentLineQuantity quantityOf = nullptr);

// The keys an invoice line adds, which a delivery line carries too: "relation" (null without one)
// and "discountType" 1 (a delivery line sets its own); then "invoiceAmount" and "invoiceRate" (null
// without them).
void saleDocumentRelationKeys(zq_json_kit::Json& info, const SkuItem& line);
void saleDocumentInvoiceKeys(zq_json_kit::Json& info, const SkuItem& line);

zq_json_kit::Json saleDocumentFilesJson(const std::vector<SaleDocumentAttachment>& files);
// The custom fields of a document: key and value, in order.
using SaleDocumentUserFields = std::vector<std::pair<std::string, std::optional<std::string>>>;
// One object per key: "key", then "value" (null without a text).
zq_json_kit::Json saleDocumentUserFieldsJson(const SaleDocumentUserFields& fields);

}  // namespace erp_module
