#pragma once

// The "form" of a document's save body, written from the body's declared fields: a body declares
// each key it sends once, in the order sent, with the records' field macro (the key is the member's
// name, or PAVU_FIELD_KEY's); members that are no declared field (the lines, the address) go
// beside the form (PAVU_SALE_DOCUMENT_BODY opens the list: sale_document_goods_line.h). A field of
// the editor's typed texts (sale_document_typed_texts.h) sends each text under its own key there.
//   struct DeliveryOrdersVo {
//       PAVU_SALE_DOCUMENT_BODY(DeliveryOrdersVo);
//       PAVU_FIELD(std::optional<int64_t>, id);
//       PAVU_FIELD_KEY(bool, priceIncludesTax, "goodPriceInTax") = false;
//   };
// Include from .cpp files only: it brings the whole JSON library.

#include "erp_module/src/sales_document/vo/sale_document_goods_line.h"
#include "erp_module/src/sales_document/vo/sale_document_typed_texts.h"
#include "erp_module/src/text/erp_request_date_text.h"
#include "zq_json_kit/src/field_walk.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace erp_module {

// A value as the documents send it: by the body's own word if it takes the type, else a raw value
// as it is, an absent one as null, a quantity as its decimal text, a date as the request's date
// text, attachments and custom fields as their lists.
template <class Own>
class SaleDocumentValue {
public:
    explicit SaleDocumentValue(const Own& own) : own_(own) {}

    template <class T>
    zq_json_kit::Json operator()(const T& value) const {
        if constexpr (std::is_invocable_r_v<zq_json_kit::Json, const Own&, const T&>) {
            return own_(value);
        } else if constexpr (std::is_same_v<T, QDateTime>) {
            return erpRequestDateTimeText(value);
        } else if constexpr (std::is_same_v<T, zq_json_kit::JsonValue>) {
            return value.json();
        } else if constexpr (std::is_same_v<T, core_module::QuantityElement>) {
            return value.toJson();
        } else if constexpr (std::is_same_v<T, std::vector<SaleDocumentAttachment>>) {
            return saleDocumentFilesJson(value);
        } else if constexpr (std::is_same_v<T, SaleDocumentUserFields>) {
            return saleDocumentUserFieldsJson(value);
        } else if constexpr (std::is_same_v<T, std::map<std::string, std::optional<std::string>>>) {
            return saleDocumentUserFieldsJson({value.begin(), value.end()});
        } else if constexpr (requires { value.has_value(); }) {
            return value ? (*this)(*value) : zq_json_kit::Json(nullptr);
        } else {
            return zq_json_kit::Json(value);
        }
    }

private:
    const Own& own_;
};

// No words of its own.
struct SaleDocumentPlainValues {
    void operator()() const {}
};

// Every declared field of the body under its key, in declaration order.
template <class Body, class Own = SaleDocumentPlainValues>
zq_json_kit::Json saleDocumentForm(const Body& body, const Own& own = {}) {
    const SaleDocumentValue<Own> valueOf(own);
    zq_json_kit::Json form = zq_json_kit::Json::object();
    zq_json_kit::forEachField<Body>([&](const auto& field) {
        const auto& value = body.*field.member;
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, SaleDocumentTypedTexts>) {
            for (const auto& [key, text] : value.entries) form[key] = text;
        } else {
            form[std::string(field.key)] = valueOf(value);
        }
    });
    return form;
}

}  // namespace erp_module
