#include "data_module/generated/json/json_convert.h"

#include "data_module/src/helper/number_text.h"
#include "zq_json_kit/src/convert_rules.h"
#include "zq_json_kit/src/json_depth.h"

#include <QDebug>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace data_module::json {

namespace {

thread_local std::unique_ptr<JsonConvert> tGlobalConvert;

// Optional sign and decimal digits; nothing when it is not one or leaves the 64-bit range.
std::optional<int64_t> parseWhole(std::string_view text) {
    std::string_view s = zq_json_kit::trimmedText(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::string dumpText(const Json& value) {
    return zq_json_kit::compactJsonText(value);
}

std::string textForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get_ref<const std::string&>();
        case Json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case Json::value_t::number_float:
            return numberText(value.get<double>());
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::null:
            return "null";
        default:
            return dumpText(value);
    }
}

JsonConvert::JsonConvert() {
    fillDataModuleRegistry(registry_);
}
JsonConvert::JsonConvert(JsonConvertClassCollection registry) : registry_(std::move(registry)) {}
JsonConvert::~JsonConvert() = default;

std::optional<QuantityElement> JsonConvert::convertQuantity(const Json& value) const {
    reportFailure(typeName<QuantityElement>(), unimplemented(typeName<QuantityElement>()).what(), value);
    return std::nullopt;
}

std::optional<int64_t> JsonConvert::asInt(const Json& value) {
    double real = 0;
    if (value.is_number_float()) {
        real = value.get<double>();
    } else {
        const std::string text = textForm(value);
        if (auto whole = parseWhole(text)) return whole;
        auto parsed = parseNumberText(text);
        if (!parsed) return std::nullopt;  // not a number at all: nothing, and no line
        real = *parsed;
    }
    return zq_json_kit::truncatedWhole<std::domain_error>(real);
}

double JsonConvert::asDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    const std::string text = textForm(value);
    auto parsed = parseNumberText(text);
    if (!parsed) throw std::invalid_argument("FormatException: Invalid double " + text);
    return *parsed;
}

QDateTime JsonConvert::asDateTime(const Json& value) {
    const std::string text = textForm(value);
    auto parsed = zq_json_kit::parseDateTimeText(text);
    if (!parsed) throw std::invalid_argument("FormatException: Invalid date format " + text);
    return *parsed;
}

bool JsonConvert::asBool(const Json& value) {
    if (value.is_number_integer()) return value.get<int64_t>() == 1;
    const std::string text = textForm(value);
    if (text == "0" || text == "1") return text == "1";
    return text == "true";
}

std::runtime_error JsonConvert::unimplemented(const std::string& name) {
    return std::runtime_error(name + " unimplemented,you can try running the app again");
}

void JsonConvert::reportFailure(const std::string& name, std::string_view error, const Json& value) {
    // No stack trace in C++20: the value that failed stands in its place.
    const std::string shown = zq_json_kit::shortenedForLine(dumpText(value));
    debugPrint("asT<" + name + "> " + std::string(error) + " #0 " + shown);
}

std::optional<QuantityElement> DataModuleJsonConvert::convertQuantity(const Json& value) const {
    return QuantityElement::from(value);
}

JsonConvert& jsonConvert() {
    if (!tGlobalConvert) tGlobalConvert = std::make_unique<JsonConvert>();
    return *tGlobalConvert;
}

void initDataJsonConvert() {
    tGlobalConvert = std::make_unique<DataModuleJsonConvert>();
}

void debugPrint(const std::string& line) {
    qDebug().noquote() << QString::fromStdString(line);
}

}  // namespace data_module::json
