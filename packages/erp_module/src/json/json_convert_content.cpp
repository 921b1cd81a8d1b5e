#include "erp_module/src/json/json_convert_content.h"

#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/helper/number_text.h"
#include "zq_json_kit/src/convert_rules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace erp_module {

namespace {

std::unique_ptr<JsonConvert>& globalConvert() {
    static std::unique_ptr<JsonConvert> converter;
    return converter;
}

DebugSink& debugSink() {
    static DebugSink sink;
    return sink;
}

}  // namespace

DebugSink setDebugSink(DebugSink sink) {
    DebugSink previous = std::move(debugSink());
    debugSink() = std::move(sink);
    return previous;
}

void debugPrint(const std::string& line) {
    if (debugSink()) {
        debugSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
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
            return data_module::numberText(value.get<double>());
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::null:
            return "null";
        default:
            if (auto quantity = quantityIn(value)) return quantity->toJson();
            return erpJsonEncode(value);
    }
}

JsonConvertClassCollection::JsonConvertClassCollection() {
    entries_.reserve(kErpTypeOrder.size());
    for (std::string_view name : kErpTypeOrder) {
        byName_.emplace(name, entries_.size());
        entries_.push_back(Entry{name});
    }
    enterErpRecordTypes(*this);
}

const JsonConvertClassCollection::Entry* JsonConvertClassCollection::operator[](std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end() || !entries_[it->second].read) return nullptr;
    return &entries_[it->second];
}

JsonConvert::JsonConvert() = default;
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
        if (auto whole = data_module::lenient::integerLiteral(text)) return whole;
        auto parsed = data_module::parseNumberText(text);
        if (!parsed) return std::nullopt;  // not a number at all: nothing, and no line
        real = *parsed;
    }
    return zq_json_kit::truncatedWhole<JsonConvertError>(real);
}

double JsonConvert::asDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    const std::string text = textForm(value);
    auto parsed = data_module::parseNumberText(text);
    // "NaN" and "Infinity" read, but prices, rates and coordinates have no defined non-finite value
    if (!parsed || !std::isfinite(*parsed)) throw JsonConvertError("FormatException: Invalid double " + text);
    return *parsed;
}

QDateTime JsonConvert::asDateTime(const Json& value) {
    const std::string text = textForm(value);
    auto parsed = zq_json_kit::parseDateTimeText(text);
    if (!parsed) throw JsonConvertError("FormatException: Invalid date format " + text);
    return *parsed;
}

JsonConvertError JsonConvert::unimplemented(const std::string& name) {
    return JsonConvertError(name + " unimplemented,you can try running the app again");
}

void JsonConvert::reportFailure(const std::string& name, std::string_view error, const Json& value) {
    // No stack trace in C++: the value that failed stands in its place.
    const std::string shown = zq_json_kit::shortenedForLine(erpJsonEncode(value));
    debugPrint("asT<" + name + "> " + std::string(error) + " #0 " + shown);
}

JsonConvert& jsonConvert() {
    auto& converter = globalConvert();
    if (!converter) converter = std::make_unique<JsonConvert>();
    return *converter;
}

namespace detail {
void installJsonConvert(std::unique_ptr<JsonConvert> converter) {
    globalConvert() = std::move(converter);
}
void resetJsonConvertForTests() {
    globalConvert().reset();
}
}  // namespace detail

}  // namespace erp_module
