/*
 * Holds the small reading rules that the tax objects build their fromJson and isComplete on. A
 * value is usually picked by saleTaxValue and then turned into text by one of the other functions,
 * which treat null as absent.
 */
#include "erp_module/src/tax/sale_tax_reading.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/domain/value_object/lenient_json.h"
#include "erp_module/src/text/decimal_rate_text.h"

#include <nlohmann/json.hpp>

#include <QString>

namespace erp_module::detail {

const Json& saleTaxValue(const Json& object, std::string_view key, std::string_view prefixedKey) {
    // Null alone triggers the fallback: a plain value of 0, false or "" is kept even when the
    // prefixed key holds something else.
    const Json& plain = data_module::lenient::member(object, key);
    return plain.is_null() ? data_module::lenient::member(object, prefixedKey) : plain;
}

std::string saleTaxText(const Json& value, std::string_view fallback) {
    return value.is_null() ? std::string(fallback) : data_module::json::textForm(value);
}

std::optional<std::string> saleTaxCode(const Json& value) {
    if (value.is_null()) return std::nullopt;
    std::string text = data_module::json::textForm(value);
    if (isBlankSaleTaxText(text)) return std::nullopt;
    // The text goes out untrimmed; trimming serves the blank test alone.
    return text;
}

std::string saleTaxCanonicalDecimal(const Json& value) {
    return decimalRateText(saleTaxText(value, "0"));
}

bool isBlankSaleTaxText(std::string_view text) {
    // The length is passed because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().isEmpty();
}

bool passesSaleTaxComponentRule(int64_t taxItemId, std::string_view taxName, std::string_view rate) {
    // A rate of 0 passes and -1 fails. A text that is no decimal is read as 0 and passes too.
    return taxItemId >= 1 && !isBlankSaleTaxText(taxName) &&
           core_module::compare(core_module::parseDecimalOrZero(rate), core_module::Decimal{}) >= 0;
}

}  // namespace erp_module::detail
